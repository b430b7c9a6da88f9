// The settings file and the template behind its three state bytes: whatever
// the two files hold, the close sequence's rewrite reads back as written, and
// a failure leaves the settings file as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include "browser/core/StateFiles.h"
#include "fuzz/fuzz_support.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterWorkFolder();
  FuzzedDataProvider input(data, size);
  const auto level = input.ConsumeIntegral<int32_t>();
  const auto show = input.ConsumeIntegral<char>();
  // At most 64 bytes go to the settings and the rest to the template, so either file may be empty.
  const std::string settings = input.ConsumeRandomLengthString(64);
  const std::string template_bytes = input.ConsumeRemainingBytesAsString();
  fuzz::WriteFile("config/Kelvorant.cfg", settings);
  fuzz::WriteFile("config/template.cfg", template_bytes);

  try {
    const SettingsBytes read = ReadSettings();
    // A failed check aborts instead of throwing, so the catch below cannot hide it.
    FUZZ_CHECK(settings.size() >= 3);
    FUZZ_CHECK(read.menu_state == settings[0] && read.level_digit == settings[1] &&
               read.show_browser == settings[2]);
    try {
      // '7' must give 7; a conversion error is accepted only for a byte outside '0' to '9'.
      FUZZ_CHECK(LevelFromDigit(read.level_digit) == read.level_digit - '0');
    } catch (const platform::EConvertError&) {
      FUZZ_CHECK(read.level_digit < '0' || read.level_digit > '9');
    }
  } catch (const platform::EInOutError& e) {
    FUZZ_CHECK(settings.size() < 3 && e.ErrorCode() == 100);
  }

  try {
    const std::vector<uint8_t> read = ReadTemplate();
    FUZZ_CHECK(std::string(read.begin(), read.end()) == template_bytes);
  } catch (const platform::EInOutError& e) {
    FUZZ_CHECK(template_bytes.empty() && e.ErrorCode() == 100);
  }

  try {
    RewriteSettings(level, show);
    // The rewrite needs just one old settings byte, where ReadSettings needs three.
    FUZZ_CHECK(!settings.empty() && !template_bytes.empty());
    // Only the first old byte survives: settings "A12", show 'y' and template "tt" give 'A', the
    // level's digit, 'y', then "tt".
    const std::string expected = std::string{settings[0], LevelDigit(level), show} + template_bytes;
    FUZZ_CHECK(fuzz::FileBytes("config/Kelvorant.cfg") == expected);
    const SettingsBytes again = ReadSettings();
    FUZZ_CHECK(again.menu_state == settings[0] && again.level_digit == LevelDigit(level) &&
               again.show_browser == show);
  } catch (const platform::EInOutError& e) {
    // One empty input is enough to fail, and the old settings must then still be there, so they
    // cannot be truncated before both inputs have been read.
    FUZZ_CHECK(e.ErrorCode() == 100 && (settings.empty() || template_bytes.empty()));
    FUZZ_CHECK(fuzz::FileBytes("config/Kelvorant.cfg") == settings);
  }
  return 0;
}
