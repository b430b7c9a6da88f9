// Passwords the user typed into the program. One goes out in the request it
// was typed for and nowhere else in the clear: every place that shows or
// stores an address, a page title or an error text (the main window's address
// box, captions, the history, bookmarks, the development log) passes it
// through MaskSecrets first.
//
// A secret is registered with the text that leads it in an address (";pass="),
// so that only that field is masked: a short password must not blot out the
// same letters elsewhere in unrelated addresses. It is found as typed and as a
// web engine writes the address back (tabs and line breaks dropped; spaces,
// quotes, angle brackets and letters beyond ASCII percent-encoded as UTF-8),
// and is replaced by kSecretMask, which tells nothing of its length.
// Secrets live for the run only; they are never written anywhere.
#pragma once

#include <string>

inline constexpr const char kSecretMask[] = "********";

// Both texts are 8-bit (Windows-1252). An empty secret is ignored.
void RegisterSecret(const std::string& lead, const std::string& secret);
std::string MaskSecrets(const std::string& text);
// The same for wide text (a page's title), where a secret is looked for in
// the characters of its 8-bit forms.
std::wstring MaskSecrets(const std::wstring& text);
// Whether text holds a registered secret in any of its forms.
bool HoldsSecret(const std::string& text);
void ForgetSecrets();
