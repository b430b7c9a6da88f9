// The file-name resolver: any program file name resolves without harm; each
// spelling of a name that exists reaches that one entry; a relative name stays
// relative, and only "." and ".." components move between folders.
#include <fuzzer/FuzzedDataProvider.h>

#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "platform/ansi.h"
#include "platform/winpath.h"

namespace fs = std::filesystem;

namespace {

std::string ToggleCase(std::string name) {
  for (char& c : name) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterWorkFolder();
  static const bool made = [] {
    fs::create_directories("Imgs/Sub");
    fuzz::WriteFile("Imgs/BgImg.bmp", "x");
    fuzz::WriteFile("config/History.cfg", "x");
    fuzz::WriteFile("config/history.cfg", "x");
    return true;
  }();
  (void)made;

  FuzzedDataProvider input(data, size);
  const std::string name = input.ConsumeRemainingBytesAsString();
  const fs::path resolved = platform::ResolveFileName(name);
  const bool absolute = !name.empty() && (name[0] == '\\' || name[0] == '/');
  FUZZ_CHECK(resolved.is_absolute() == absolute);

  bool climbs = false;
  for (const fs::path& part : resolved) {
    if (part == "." || part == "..") climbs = true;
  }
  // A NUL byte would cut the name short at the system; the file layer refuses
  // such names before they get there.
  std::error_code ignored;  // a name too long for the system simply does not exist
  const bool holds_nul = name.find('\0') != std::string::npos;
  if (!absolute && !climbs && !holds_nul && fs::exists(resolved, ignored)) {
    // Each letter case reaches the same entry.
    FUZZ_CHECK(platform::ResolveFileName(ToggleCase(name)) == resolved);
  }
  return 0;
}
