// Windows-1252 at the boundaries: every byte string comes back byte for byte
// through wide text, UTF-8 and the toolkit's strings; any wide or UTF-8 text
// converts to 1252 without harm.
#include <fuzzer/FuzzedDataProvider.h>
#include <wx/string.h>

#include "fuzz/fuzz_support.h"
#include "platform/ansi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  FUZZ_CHECK(platform::WideToAnsi(platform::AnsiToWide(bytes)) == bytes);
  FUZZ_CHECK(platform::Utf8ToAnsi(platform::AnsiToUtf8(bytes)) == bytes);
  FUZZ_CHECK(platform::FromWx(platform::ToWx(bytes)) == bytes);

  // The same bytes as UTF-8 from outside (a file name, a page title).
  const std::string from_utf8 = platform::Utf8ToAnsi(bytes);
  FUZZ_CHECK(platform::Utf8ToAnsi(platform::AnsiToUtf8(from_utf8)) == from_utf8);

  // As wide text: characters outside 1252 become '?', one byte per character.
  FuzzedDataProvider input(data, size);
  std::wstring wide;
  while (input.remaining_bytes() >= 4) {
    const auto c = input.ConsumeIntegralInRange<uint32_t>(1, 0x10FFFF);
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    wide.push_back(static_cast<wchar_t>(c));
  }
  const std::string ansi = platform::WideToAnsi(wide);
  FUZZ_CHECK(ansi.size() == wide.size());
  FUZZ_CHECK(platform::WideToAnsi(platform::AnsiToWide(ansi)) == ansi);
  for (const char c : ansi) {
    const unsigned char lower = platform::AnsiLower(static_cast<unsigned char>(c));
    FUZZ_CHECK(platform::AnsiLower(lower) == lower);
  }
  return 0;
}
