// The address handed to the engine for a typed text: empty (refused) exactly
// for blank text; otherwise the text itself, perhaps behind "http://", and
// preparing it twice changes nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <cwctype>

#include "browser/engine/EngineAddress.h"
#include "fuzz/fuzz_support.h"
#include "platform/ansi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string typed_ansi(reinterpret_cast<const char*>(data), size);
  const std::wstring typed = platform::AnsiToWide(typed_ansi);
  const std::wstring address = EngineAddressFor(typed);
  bool blank = true;
  for (const wchar_t c : typed) blank = blank && std::iswspace(c);
  FUZZ_CHECK(address.empty() == blank);
  if (blank) return 0;
  FUZZ_CHECK(address == typed || address == L"http://" + typed);
  FUZZ_CHECK(address.find(L':') != std::wstring::npos);
  FUZZ_CHECK(EngineAddressFor(address) == address);
  return 0;
}
