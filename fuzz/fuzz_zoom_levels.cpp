// The file of zoom levels per site: whatever it holds, reading it never
// fails, every level read is a step other than 100, and levels written back
// read the same.
#include <fuzzer/FuzzedDataProvider.h>

#include "browser/core/ZoomLevels.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterWorkFolder();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto levels = ParseZoomLevels(text);
  if (!levels) return 0;
  std::string written;
  for (const auto& [host, percent] : *levels) {
    FUZZ_CHECK(percent != 100 && NextZoomStep(percent - 1, 1) == percent);  // a step
    written += host + " " + std::to_string(percent) + "\n";
  }
  FUZZ_CHECK(ParseZoomLevels(written) == levels);
  return 0;
}
