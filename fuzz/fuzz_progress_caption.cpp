// The browser window's caption for a progress report from the engine: always
// the page title first; "[Done]" exactly for the 0 of 0 report at 0 %.
#include <fuzzer/FuzzedDataProvider.h>

#include "browser/browserwindow/ProgressCaption.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const auto progress = input.ConsumeIntegral<int32_t>();
  const auto progress_max = input.ConsumeIntegral<int32_t>();
  const auto percent = input.ConsumeIntegral<int32_t>();
  const std::string title = input.ConsumeRemainingBytesAsString();
  const std::string caption = ProgressCaption(title, progress, progress_max, percent);
  FUZZ_CHECK(caption.rfind(title, 0) == 0);
  const bool done = progress == 0 && progress_max == 0 && percent == 0;
  FUZZ_CHECK(done == (caption == title + " [Done]"));
  if (!done) {
    FUZZ_CHECK(caption == title + " " + std::to_string(progress) + "/" +
                              std::to_string(progress_max) + " (" + std::to_string(percent) + "%)");
  }
  return 0;
}
