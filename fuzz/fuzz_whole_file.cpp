// The install-path file and bookmark files are read whole: every byte comes
// back as it is in the file, up to its end; an empty file raises "Read beyond
// end of file".
#include "browser/browserwindow/Bookmark.h"
#include "browser/tools/BookmarksWindow.h"
#include "fuzz/fuzz_support.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterWorkFolder();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzz::WriteFile("config/intallpath.cfg", bytes);
  try {
    FUZZ_CHECK(ReadWholeFile(kInstallPathFile) == bytes);
    FUZZ_CHECK(!bytes.empty());
  } catch (const platform::EInOutError& e) {
    FUZZ_CHECK(bytes.empty() && e.ErrorCode() == 100);
  }
  return 0;
}
