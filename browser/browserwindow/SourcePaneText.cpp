/*
 * Converts the pane's text in both directions. Going in, a table built on first use gives each
 * byte's UTF-8 form; coming back, the null symbols become NUL bytes first and the whole text is
 * then converted at once.
 */
#include "browser/browserwindow/SourcePaneText.h"

#include <array>
#include <cstring>

#include "platform/ansi.h"

namespace {
constexpr char kNulSymbol[] = "\xE2\x90\x80";  // U+2400 in UTF-8

// Each byte's UTF-8 form, looked up rather than worked out: page sources run
// to megabytes.
const std::array<std::string, 256>& Utf8OfEachByte() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> forms;
    for (int b = 0; b < 256; ++b)
      forms[b] = platform::AnsiToUtf8(std::string(1, static_cast<char>(b)));
    forms[0] = kNulSymbol;
    return forms;
  }();
  return table;
}
}  // namespace

std::string PaneUtf8FromAnsi(const char* ansi, size_t size) {
  const std::array<std::string, 256>& forms = Utf8OfEachByte();
  std::string utf8;
  utf8.reserve(size + size / 8);
  // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
  for (size_t i = 0; i < size; ++i) utf8 += forms[static_cast<unsigned char>(ansi[i])];
  return utf8;
}

std::string AnsiFromPaneUtf8(const char* utf8, size_t size) {
  std::string with_nuls;
  with_nuls.reserve(size);
  // Three bytes: sizeof also counts the terminating zero.
  const size_t symbol_size = sizeof kNulSymbol - 1;
  const char* at = utf8;
  const char* const end = utf8 + size;
  while (at < end) {
    // Jumps to the next possible symbol, so the text before it is copied in one piece.
    const void* lead = std::memchr(at, kNulSymbol[0], static_cast<size_t>(end - at));
    const char* next = lead ? static_cast<const char*>(lead) : end;
    with_nuls.append(at, next);
    at = next;
    if (at == end) break;
    if (static_cast<size_t>(end - at) >= symbol_size &&
        std::memcmp(at, kNulSymbol, symbol_size) == 0) {
      with_nuls += '\0';
      at += symbol_size;
    } else {
      // Other characters start with the same byte, such as the euro sign (E2 82 AC): copy that
      // byte alone and search on.
      with_nuls += *at++;
    }
  }
  return platform::Utf8ToAnsi(with_nuls);
}
