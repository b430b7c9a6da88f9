#include "browser/core/Secrets.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ansi.h"

namespace {

// A lead and one form of the secret after it.
struct Pattern {
  std::string lead;
  std::string text;  // lead + secret form
};

// Longest first, so that a password that begins another one cannot leave the
// longer one's tail in the clear.
std::vector<Pattern>& Patterns() {
  static std::vector<Pattern> patterns;
  return patterns;
}

enum class UrlPart { Path, Query, Fragment };

// Whether a web engine percent-encodes an ASCII character in that part of an
// address (the URL standard's encode sets for http and https).
bool Encoded(unsigned char c, UrlPart part) {
  if (c < 0x20 || c == 0x7f || c == ' ' || c == '"' || c == '<' || c == '>') return true;
  switch (part) {
    case UrlPart::Path:
      return c == '`' || c == '{' || c == '}';
    case UrlPart::Query:
      return c == '\'';
    case UrlPart::Fragment:
      return c == '`';
  }
  return false;
}

// The secret as an engine writes it back when it starts in the given part of
// the address: "?" opens the query, "#" the fragment.
std::string AsEngineWritesIt(const std::string& secret, UrlPart part) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : platform::AnsiToUtf8(secret)) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '\t' || c == '\n' || c == '\r') continue;  // dropped from addresses
    if (c == '#') part = UrlPart::Fragment;
    if (c == '?' && part == UrlPart::Path) part = UrlPart::Query;
    if (c == '\\' && part == UrlPart::Path) {
      out += '/';
    } else if (c >= 0x80 || Encoded(c, part)) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

void RegisterSecret(const std::string& lead, const std::string& secret) {
  if (secret.empty()) return;
  std::vector<Pattern>& patterns = Patterns();
  for (const std::string& form :
       {secret, AsEngineWritesIt(secret, UrlPart::Path), AsEngineWritesIt(secret, UrlPart::Query),
        AsEngineWritesIt(secret, UrlPart::Fragment)}) {
    if (form.empty()) continue;
    Pattern pattern{lead, lead + form};
    const bool known = std::any_of(patterns.begin(), patterns.end(),
                                   [&](const Pattern& p) { return p.text == pattern.text; });
    if (!known) patterns.push_back(std::move(pattern));
  }
  std::stable_sort(patterns.begin(), patterns.end(), [](const Pattern& a, const Pattern& b) {
    return a.text.size() > b.text.size();
  });
}

namespace {

// Text is std::string (1252) or std::wstring; to_text converts a pattern's
// 1252 text to it.
template <class Text, class ToText>
Text MaskSecretsIn(const Text& text, ToText to_text) {
  const std::vector<Pattern>& patterns = Patterns();
  if (patterns.empty()) return text;
  std::vector<std::pair<Text, Text>> forms;  // lead, lead + secret form
  for (const Pattern& p : patterns) forms.emplace_back(to_text(p.lead), to_text(p.text));
  Text out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto found = std::find_if(forms.begin(), forms.end(), [&](const auto& form) {
      return text.compare(i, form.second.size(), form.second) == 0;
    });
    if (found == forms.end()) {
      out += text[i++];
      continue;
    }
    out += found->first;  // the field's name stays readable; its value goes
    out += to_text(kSecretMask);
    i += found->second.size();
  }
  return out;
}

}  // namespace

std::string MaskSecrets(const std::string& text) {
  return MaskSecretsIn(text, [](const std::string& ansi) { return ansi; });
}

std::wstring MaskSecrets(const std::wstring& text) {
  return MaskSecretsIn(text, [](const std::string& ansi) { return platform::AnsiToWide(ansi); });
}

bool HoldsSecret(const std::string& text) { return MaskSecrets(text) != text; }

void ForgetSecrets() { Patterns().clear(); }
