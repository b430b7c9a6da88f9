// The file of zoom levels per site: whatever it holds, reading it never
// fails, every level read is a step other than 100, and the levels written
// back, newest last, read the same with no line left out.
#include <fuzzer/FuzzedDataProvider.h>

#include <map>
#include <string_view>

#include "browser/core/LineFile.h"
#include "browser/core/ZoomLevels.h"
#include "fuzz/fuzz_support.h"

namespace {
// The levels the lines give, a later line of a host standing for it, and how
// many lines were not understood.
std::map<std::string, int> LevelsOf(std::string_view text, size_t& refused, std::string& written) {
  std::map<std::string, int> levels;
  refused = TakeLines(text, [&](std::string_view line) {
    const auto level = ParseZoomLine(line);
    if (!level) return false;
    FUZZ_CHECK(level->second != 100 && NextZoomStep(level->second - 1, 1) == level->second);
    levels[level->first] = level->second;
    written += level->first + " " + std::to_string(level->second) + "\n";
    return true;
  });
  return levels;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterWorkFolder();
  const std::string text(reinterpret_cast<const char*>(data), size);
  size_t refused = 0;
  std::string written;
  const auto levels = LevelsOf(text, refused, written);
  size_t refused_again = 0;
  std::string written_again;
  FUZZ_CHECK(LevelsOf(written, refused_again, written_again) == levels);
  FUZZ_CHECK(refused_again == 0 && written_again == written);
  return 0;
}
