#include "platform/winpath.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/ansi.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::vector<std::wstring> SplitComponents(const std::wstring& name) {
  std::vector<std::wstring> parts;
  std::wstring current;
  for (wchar_t c : name) {
    if (c == L'\\' || c == L'/') {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

std::wstring LowerAnsiLetters(std::wstring text) {
  for (wchar_t& c : text) c = AnsiLowerWide(c);
  return text;
}

// The on-disk spelling of `component` inside `folder`, when one exists. Every
// spelling of one name reaches the same entry, even where the folder holds
// several that differ only in case ("history.cfg" and "History.cfg"): the
// program reads and writes one file under two spellings, and both must reach
// the same one.
std::optional<std::string> FindEntry(const fs::path& folder, const std::wstring& component) {
  const std::wstring wanted = LowerAnsiLetters(component);
  std::error_code ec;
  std::optional<std::string> best;
  fs::directory_iterator it(folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    const std::wstring wide = Utf8ToWide(entry);
    // A name that is not UTF-8 would read back with U+FFFD in it and could
    // then be mistaken for a program name that really contains one.
    if (WideToUtf8(wide) != entry) continue;
    if (LowerAnsiLetters(wide) != wanted) continue;
    // Directory order is arbitrary; take the smallest so a folder holding
    // both "Readme" and "README" always yields the same file, whichever
    // spelling asks.
    if (!best || entry < *best) best = entry;
  }
  return best;
}

}  // namespace

bool IsValidFileName(const std::string& ansi_name) {
  return IsValidFileName(AnsiToWide(ansi_name));
}

bool IsValidFileName(const std::wstring& name) {
  for (const wchar_t c : name) {
    if (c < 32) return false;
  }
  return true;
}

std::filesystem::path ResolveFileName(const std::string& ansi_name) {
  return ResolveFileName(AnsiToWide(ansi_name));
}

std::filesystem::path ResolveFileName(const std::wstring& name) {
  fs::path result;
  if (!name.empty() && (name[0] == L'\\' || name[0] == L'/')) result = "/";
  bool folder_missing = false;
  for (const std::wstring& component : SplitComponents(name)) {
    if (component == L"." || component == L"..") {
      result /= WideToUtf8(component);
      continue;
    }
    // Relative names stay relative so they follow the current directory the
    // way the program's own names do.
    std::optional<std::string> found;
    if (!folder_missing) found = FindEntry(result.empty() ? fs::path(".") : result, component);
    if (found) {
      result /= *found;
    } else {
      result /= WideToUtf8(component);
      folder_missing = true;
    }
  }
  return result;
}

}  // namespace platform
