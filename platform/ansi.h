// Windows-1252 text at every boundary. Inside the program texts are
// std::string of 1252 bytes; widgets, the web engine and file names speak
// Unicode. A text that comes from outside and is only shown or made a file
// name (a page's title) stays wide, so no character of it is lost.
#pragma once

#include <string>

class wxString;

namespace platform {

std::wstring AnsiToWide(const std::string& ansi);
// Characters without a 1252 byte become '?'.
std::string WideToAnsi(const std::wstring& wide);
std::string AnsiToUtf8(const std::string& ansi);
std::string Utf8ToAnsi(const std::string& utf8);

// UTF-8 and wide text. A byte that starts no well-formed sequence becomes
// U+FFFD, as does a surrogate or a value beyond U+10FFFF on the way back.
std::wstring Utf8ToWide(const std::string& utf8);
std::string WideToUtf8(const std::wstring& wide);

wxString ToWx(const std::string& ansi);
std::string FromWx(const wxString& text);

// Text typed as an address: as WideToAnsi, but a character without a 1252
// byte goes as its UTF-8 bytes percent-encoded ("日" as "%E6%97%A5"), as
// a web address carries it, so no typed character is lost.
std::string WideToAnsiAddress(const std::wstring& wide);
std::string FromWxAddress(const wxString& text);

// 1252-aware lower case of one byte (A-Z, accented capitals, Š Œ Ž Ÿ).
unsigned char AnsiLower(unsigned char c);
// The same for one character: a letter 1252 spells as AnsiLower lowers its
// byte; every other character stays as it is.
wchar_t AnsiLowerWide(wchar_t c);

// UTF-8 text for a terminal: each byte of a control character (C0, DEL, C1)
// and each byte that starts no well-formed sequence written as \xNN, so an
// escape sequence in it is shown and not obeyed. The rest stays as it is.
std::string EscapeControlCharacters(const std::string& utf8);
// Text for a caption or a box: the control characters (C0, DEL, C1) left out,
// since whatever shows it would obey an escape sequence or a bell.
std::wstring WithoutControlCharacters(const std::wstring& text);

}  // namespace platform
