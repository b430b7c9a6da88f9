/*
 * Converts text between Windows-1252 bytes, wide strings and UTF-8 by way of single code points.
 * What the target cannot spell becomes '?' in 1252 and U+FFFD in Unicode, except that the address
 * forms write percent escapes instead. Malformed UTF-8 does not stop a conversion: one bad byte
 * costs one replacement and decoding goes on at the next. Lower-casing and the control character
 * functions build on the same helpers. A wchar_t is taken as a whole code point, as it is on
 * Linux.
 */
#include "platform/ansi.h"

#include <wx/string.h>

#include <cstdint>
#include <string>

namespace platform {
namespace {

// 0x80-0x9F are the only bytes where 1252 departs from Latin-1. The five
// bytes 1252 leaves undefined pass through as the C1 controls of the same
// value, so every byte survives a round trip.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

char32_t ByteToCodePoint(unsigned char c) {
  if (c >= 0x80 && c <= 0x9F) return kHighControls[c - 0x80];
  return c;
}

// The reverse of ByteToCodePoint: U+2019 is found at index 18 and gives 0x92. A code point that is
// neither its own byte nor in the table, such as U+0080, gives '?'.
char CodePointToByte(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// Does not check for surrogates or values past U+10FFFF; callers pass only code points already
// known to be good. U+20AC comes out as E2 82 AC.
void AppendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one well-formed sequence at utf8[pos]. Returns its length, or 0 when
// the byte there does not start one (stray continuation, truncation, overlong
// form, surrogate, beyond U+10FFFF).
size_t DecodeUtf8(const std::string& utf8, size_t pos, char32_t& cp) {
  // pos must lie inside the string. When 0 is returned cp may hold a half-built value, so callers
  // look at the length first.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
  const unsigned char lead = byte(pos);
  size_t length;
  char32_t min;
  if (lead < 0x80) {
    cp = lead;
    // C0 and C1 are left out because they could only start overlong forms, and leads above F4
    // because they lie past U+10FFFF.
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    min = 0x80;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    min = 0x800;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    min = 0x10000;
    cp = lead & 0x07;
  } else {
    return 0;
  }
  // pos is below the size, so the subtraction cannot wrap.
  if (utf8.size() - pos < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (next & 0x3F);
  }
  // The lead byte alone does not rule these out: E0 80 80 decodes to 0, below its minimum of
  // 0x800, and ED A0 80 to the surrogate D800.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

// Counts tab and line breaks as controls, along with DEL and the C1 range.
bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

// Whether a code point has a 1252 byte; byte is set to it.
bool SpelledByAnsi(char32_t cp, unsigned char& byte) {
  byte = static_cast<unsigned char>(CodePointToByte(cp));
  // '?' is both a real character and the substitute, so only the code point tells which one it is.
  return byte != '?' || cp == '?';
}

}  // namespace

std::wstring AnsiToWide(const std::string& ansi) {
  std::wstring wide;
  wide.reserve(ansi.size());
  for (char c : ansi) wide += static_cast<wchar_t>(ByteToCodePoint(static_cast<unsigned char>(c)));
  return wide;
}

// One byte per wide character; a '?' put in for an unspellable one cannot be turned back.
std::string WideToAnsi(const std::wstring& wide) {
  std::string ansi;
  ansi.reserve(wide.size());
  for (wchar_t c : wide) ansi += CodePointToByte(static_cast<char32_t>(c));
  return ansi;
}

std::string AnsiToUtf8(const std::string& ansi) {
  std::string utf8;
  utf8.reserve(ansi.size());
  for (char c : ansi) AppendUtf8(ByteToCodePoint(static_cast<unsigned char>(c)), utf8);
  return utf8;
}

std::string Utf8ToAnsi(const std::string& utf8) {
  std::string ansi;
  // Each sequence or bad byte gives exactly one byte, so the result is never longer than the
  // input.
  ansi.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = 0;
    const size_t length = DecodeUtf8(utf8, pos, cp);
    if (length == 0) {
      // Resynchronise on the next byte so one bad byte costs one character.
      ansi += '?';
      ++pos;
    } else {
      ansi += CodePointToByte(cp);
      pos += length;
    }
  }
  return ansi;
}

std::wstring Utf8ToWide(const std::string& utf8) {
  std::wstring wide;
  wide.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = 0;
    const size_t length = DecodeUtf8(utf8, pos, cp);
    wide += static_cast<wchar_t>(length == 0 ? 0xFFFD : cp);
    pos += length == 0 ? 1 : length;
  }
  return wide;
}

std::string WideToUtf8(const std::wstring& wide) {
  std::string utf8;
  utf8.reserve(wide.size());
  for (const wchar_t c : wide) {
    const auto cp = static_cast<char32_t>(c);
    // AppendUtf8 would encode these values as they stand, so they are replaced first.
    AppendUtf8(cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ? 0xFFFD : cp, utf8);
  }
  return utf8;
}

wxString ToWx(const std::string& ansi) { return wxString(AnsiToWide(ansi)); }

std::string FromWx(const wxString& text) { return WideToAnsi(text.ToStdWstring()); }

// A character without a 1252 byte is written as the percent escapes of its UTF-8 bytes: U+0142
// becomes %C5%82. A '%' already in the text passes unchanged.
std::string WideToAnsiAddress(const std::wstring& wide) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string ansi;
  ansi.reserve(wide.size());
  for (const wchar_t c : wide) {
    unsigned char byte;
    if (SpelledByAnsi(static_cast<char32_t>(c), byte)) {
      ansi += static_cast<char>(byte);
      continue;
    }
    for (const char utf8 : WideToUtf8(std::wstring(1, c))) {
      const auto u = static_cast<unsigned char>(utf8);
      ansi += '%';
      ansi += kHex[u >> 4];
      ansi += kHex[u & 15];
    }
  }
  return ansi;
}

std::string FromWxAddress(const wxString& text) { return WideToAnsiAddress(text.ToStdWstring()); }

unsigned char AnsiLower(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // 0xD7 is the multiplication sign
  switch (c) {
    case 0x8A:  // Š
    case 0x8C:  // Œ
    case 0x8E:  // Ž
      // These small forms sit 0x10 higher, not 0x20: 0x8A goes to 0x9A.
      return c + 0x10;
    case 0x9F:  // Ÿ, whose small form sits at the top of Latin-1
      return 0xFF;
    default:
      return c;
  }
}

// Goes through the byte so that wide and 1252 text fold alike: U+0178 is 0x9F, which lowers to
// 0xFF, U+00FF. Letters outside 1252, such as U+0141, stay as they are.
wchar_t AnsiLowerWide(wchar_t c) {
  unsigned char byte;
  if (!SpelledByAnsi(static_cast<char32_t>(c), byte)) return c;
  return static_cast<wchar_t>(ByteToCodePoint(AnsiLower(byte)));
}

std::wstring WithoutControlCharacters(const std::wstring& text) {
  std::wstring kept;
  kept.reserve(text.size());
  for (const wchar_t c : text) {
    if (!IsControl(static_cast<char32_t>(c))) kept += c;
  }
  return kept;
}

// Well-formed printable text is copied as it is; each byte of a control or a malformed sequence
// becomes \x and two digits. A line feed gives \x0a and U+0085 gives \xc2\x85. Backslashes are not
// escaped, so the result is for showing, not for reading back.
std::string EscapeControlCharacters(const std::string& utf8) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = 0;
    size_t length = DecodeUtf8(utf8, pos, cp);
    if (length != 0 && !IsControl(cp)) {
      out.append(utf8, pos, length);
    } else {
      // A bad byte has length 0; counting it as 1 escapes it and moves the loop on.
      if (length == 0) length = 1;
      for (size_t i = pos; i < pos + length; ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
      }
    }
    pos += length;
  }
  return out;
}

}  // namespace platform
