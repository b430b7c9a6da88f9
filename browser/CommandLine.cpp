#include "browser/CommandLine.h"

#include <cctype>
#include <cstdio>

#include "platform/ansi.h"

namespace {

constexpr char kProgram[] = "Kelvorant b16: ";
constexpr char kExample[] = "such as https://example.org/ or a file's full path";

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// "scheme:" in letter case as given, or "" when the text does not begin with
// a scheme.
std::string SchemeOf(const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0 ||
      !std::isalpha(static_cast<unsigned char>(text[0])))
    return "";
  for (size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return "";
  }
  return text.substr(0, colon + 1);
}

bool HasControlCharacter(const std::string& text) {
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return true;
  }
  return false;
}

// The path's bytes as a file: address; every byte outside the unreserved
// characters and "/" is escaped, so any file name (spaces, "#", "%", bytes of
// any encoding) reaches the same file.
std::string FileAddress(const std::string& path) {
  std::string address = "file://";
  for (const char c : path) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || u == '/' || u == '-' || u == '.' || u == '_' || u == '~') {
      address += c;
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", u);
      address += escaped;
    }
  }
  return address;
}

// The argument as the refusal shows it: a terminal shows its control
// characters (an escape sequence that would clear or retitle it, a line
// break) as \xNN instead of obeying them, and the refusal stays one line.
std::string Quoted(const std::string& argument) {
  return "\"" + platform::EscapeControlCharacters(argument) + "\"";
}

StartRequest Refuse(const std::string& why) {
  return {StartRequest::Kind::Refuse, "", kProgram + why};
}

}  // namespace

StartRequest DecideStart(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return {};
  if (arguments.size() > 1) {
    return Refuse("give one address at most, " + std::string(kExample) + "; got " +
                  std::to_string(arguments.size()) + " arguments");
  }
  const std::string& argument = arguments[0];
  const std::string not_an_address = Quoted(argument) + " is not an address; give one " + kExample;
  if (!argument.empty() && argument[0] == '/') {
    return {StartRequest::Kind::GoTo, FileAddress(argument), ""};
  }
  const std::string scheme = Lower(SchemeOf(argument));
  const bool known = scheme == "http:" || scheme == "https:" || scheme == "file:";
  if (!known || argument.compare(scheme.size(), 2, "//") != 0 ||
      argument.size() == scheme.size() + 2 || HasControlCharacter(argument)) {
    return Refuse(not_an_address);
  }
  // The address box holds 1252 text: an address it cannot hold would be
  // changed on its way there.
  const std::string address = platform::Utf8ToAnsi(argument);
  if (platform::AnsiToUtf8(address) != argument) {
    return Refuse(Quoted(argument) + " has characters an address cannot hold here; " +
                  "give it with them escaped as %XX");
  }
  return {StartRequest::Kind::GoTo, address, ""};
}
