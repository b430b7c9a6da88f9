// The browser window's caption for a progress report from the engine: always
// the page title first; "[Done]" exactly for the 0 of 0 report at 0 %.
#include <fuzzer/FuzzedDataProvider.h>

#include "browser/browserwindow/ProgressCaption.h"
#include "fuzz/fuzz_support.h"
#include "platform/ansi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const auto progress = input.ConsumeIntegral<int32_t>();
  const auto progress_max = input.ConsumeIntegral<int32_t>();
  const auto percent = input.ConsumeIntegral<int32_t>();
  const std::wstring title = platform::Utf8ToWide(input.ConsumeRemainingBytesAsString());
  const std::wstring caption = ProgressCaption(title, progress, progress_max, percent);
  FUZZ_CHECK(caption.rfind(title, 0) == 0);
  const bool done = progress == 0 && progress_max == 0 && percent == 0;
  FUZZ_CHECK(done == (caption == title + L" [Done]"));
  if (!done) {
    FUZZ_CHECK(caption == title + L" " + std::to_wstring(progress) + L"/" +
                              std::to_wstring(progress_max) + L" (" + std::to_wstring(percent) +
                              L"%)");
  }
  return 0;
}
