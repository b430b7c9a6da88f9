/*
 * Pulls a download's file name out of a header. The text is first split at semicolons outside
 * quotes, then each part is cut at its first equals sign, and the value is decoded by the rules of
 * its parameter: backslash escapes for the plain form, charset and percent encoding for the
 * extended one. Both results are held until the end, so their order in the header does not matter.
 * The helpers keep no state.
 */
#include "browser/browserwindow/AttachmentName.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which bytes from 0x80 up would be where char is signed.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The header's parts between semicolons; a semicolon inside quotes is text.
std::vector<std::string> Parameters(const std::string& header) {
  std::vector<std::string> parts(1);
  bool quoted = false;
  for (size_t i = 0; i < header.size(); ++i) {
    const char c = header[i];
    if (c == '"') quoted = !quoted;
    // An escaped pair is copied whole, so \" does not end the quoted text; the backslash stays in
    // for Unquoted to remove.
    if (c == '\\' && quoted && i + 1 < header.size()) {
      parts.back() += c;
      parts.back() += header[++i];
      continue;
    }
    if (c == ';' && !quoted) {
      parts.emplace_back();
      continue;
    }
    parts.back() += c;
  }
  return parts;
}

std::string Unquoted(const std::string& value) {
  if (value.size() < 2 || value.front() != '"') return value;
  std::string text;
  for (size_t i = 1; i + 1 < value.size(); ++i) {
    // The bound keeps an escape from reaching the last character, which the loop leaves out as the
    // closing quote.
    if (value[i] == '\\' && i + 2 < value.size()) ++i;
    text += value[i];
  }
  return text;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string PercentDecoded(const std::string& text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    // An escape needs two hex digits after the percent sign: %2F gives 2 * 16 + 15 = 47, while a
    // cut or malformed one stays as text.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    bytes += text[i];
  }
  return bytes;
}

std::string Utf8FromLatin1(const std::string& latin1) {
  std::string utf8;
  for (const unsigned char c : latin1) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else {
      // Two bytes are enough up to 0xff: 0xe9 becomes 0xc3 0xa9.
      utf8 += static_cast<char>(0xc0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3f));
    }
  }
  return utf8;
}

// RFC 5987: charset'language'percent-encoded bytes.
std::string ExtendedValue(const std::string& value) {
  const size_t charset_end = value.find('\'');
  if (charset_end == std::string::npos) return {};
  const size_t language_end = value.find('\'', charset_end + 1);
  if (language_end == std::string::npos) return {};
  const std::string bytes = PercentDecoded(value.substr(language_end + 1));
  return Lower(value.substr(0, charset_end)) == "iso-8859-1" ? Utf8FromLatin1(bytes) : bytes;
}

}  // namespace

std::string FileNameFromContentDisposition(const std::string& header) {
  std::string plain, extended;
  for (const std::string& part : Parameters(header)) {
    const size_t equals = part.find('=');
    // The disposition type, such as attachment, has no equals sign and is passed over.
    if (equals == std::string::npos) continue;
    const std::string name = Lower(Trimmed(part.substr(0, equals)));
    const std::string value = Trimmed(part.substr(equals + 1));
    if (name == "filename*") extended = ExtendedValue(value);
    if (name == "filename") plain = Unquoted(value);
  }
  // An extended value without both apostrophes comes back empty, so the plain name still counts.
  return extended.empty() ? plain : extended;
}

bool EngineCanReadContentDisposition(const std::string& header) {
  return header.find('/') == std::string::npos && Lower(header).find("%2f") == std::string::npos;
}
