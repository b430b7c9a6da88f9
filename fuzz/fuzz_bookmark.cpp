// Bookmarks are named after a page's title, which the page chooses: whatever
// the title (in any script), the file lands directly in the bookmark folder
// (no separator, no way up), a title holding a control character makes no
// file ("Invalid filename"), and the address written reads back the same.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <filesystem>

#include "browser/browserwindow/Bookmark.h"
#include "fuzz/fuzz_support.h"
#include "platform/ansi.h"
#include "platform/errors.h"
#include "platform/winpath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterWorkFolder();
  FuzzedDataProvider input(data, size);
  const std::wstring title = platform::Utf8ToWide(input.ConsumeRandomLengthString(300));
  const std::string address = input.ConsumeRemainingBytesAsString();

  const std::wstring name = BookmarkFileName(title);
  const std::wstring prefix = platform::AnsiToWide(kBookmarksFolder) + L"\\";
  FUZZ_CHECK(name.rfind(prefix, 0) == 0);
  const std::wstring file_part = name.substr(prefix.size());
  FUZZ_CHECK(file_part.find_first_of(L"\\/:*?\"<>|") == std::wstring::npos);
  const std::filesystem::path resolved = platform::ResolveFileName(name);
  FUZZ_CHECK(resolved.parent_path() == kBookmarksFolder);

  // A character below 32 (NUL, escape sequences) makes no file name at all.
  const bool control_byte =
      std::any_of(title.begin(), title.end(), [](wchar_t c) { return c < 32; });
  try {
    WriteBookmark(address, title);
    FUZZ_CHECK(!control_byte);
  } catch (const platform::EInOutError& e) {
    // Names the file system cannot hold (too long, a control byte) fail as
    // "Invalid filename" and friends; nothing is written.
    FUZZ_CHECK(!control_byte || e.ErrorCode() == 3);
    // Every run leaves the folder as empty as it found it.
    FUZZ_CHECK(std::filesystem::is_empty(kBookmarksFolder));
    return 0;
  }
  try {
    FUZZ_CHECK(ReadWholeFile(name) == address);
    FUZZ_CHECK(!address.empty());
  } catch (const platform::EInOutError& e) {
    FUZZ_CHECK(address.empty() && e.ErrorCode() == 100);
  }
  std::filesystem::remove(resolved);
  return 0;
}
