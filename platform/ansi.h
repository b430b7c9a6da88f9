// Windows-1252 text at every boundary. Inside the program texts are
// std::string of 1252 bytes; widgets, the web engine and file names speak
// Unicode.
#pragma once

#include <string>

class wxString;

namespace platform {

std::wstring AnsiToWide(const std::string& ansi);
// Characters without a 1252 byte become '?'.
std::string WideToAnsi(const std::wstring& wide);
std::string AnsiToUtf8(const std::string& ansi);
std::string Utf8ToAnsi(const std::string& utf8);

wxString ToWx(const std::string& ansi);
std::string FromWx(const wxString& text);

// 1252-aware lower case of one byte (A-Z, accented capitals, Š Œ Ž Ÿ).
unsigned char AnsiLower(unsigned char c);

}  // namespace platform
