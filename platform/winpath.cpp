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

std::vector<std::string> SplitComponents(const std::string& name) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : name) {
    if (c == '\\' || c == '/') {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

std::string LowerAnsi(std::string text) {
  for (char& c : text) c = static_cast<char>(AnsiLower(static_cast<unsigned char>(c)));
  return text;
}

// The on-disk spelling of `component` inside `folder`, when one exists. Every
// spelling of one name reaches the same entry, even where the folder holds
// several that differ only in case ("history.cfg" and "History.cfg"): the
// program reads and writes one file under two spellings, and both must reach
// the same one.
std::optional<std::string> FindEntry(const fs::path& folder, const std::string& component) {
  const std::string wanted = LowerAnsi(component);
  std::error_code ec;
  std::optional<std::string> best;
  fs::directory_iterator it(folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    const std::string ansi = Utf8ToAnsi(entry);
    // A name 1252 cannot spell would read back with '?' in it and could then
    // be mistaken for a program name that really contains '?'.
    if (AnsiToUtf8(ansi) != entry) continue;
    if (LowerAnsi(ansi) != wanted) continue;
    // Directory order is arbitrary; take the smallest so a folder holding
    // both "Readme" and "README" always yields the same file, whichever
    // spelling asks.
    if (!best || entry < *best) best = entry;
  }
  return best;
}

}  // namespace

bool IsValidFileName(const std::string& ansi_name) {
  for (const char c : ansi_name) {
    if (static_cast<unsigned char>(c) < 32) return false;
  }
  return true;
}

std::filesystem::path ResolveFileName(const std::string& ansi_name) {
  fs::path result;
  if (!ansi_name.empty() && (ansi_name[0] == '\\' || ansi_name[0] == '/')) result = "/";
  bool folder_missing = false;
  for (const std::string& component : SplitComponents(ansi_name)) {
    if (component == "." || component == "..") {
      result /= component;
      continue;
    }
    // Relative names stay relative so they follow the current directory the
    // way the program's own names do.
    std::optional<std::string> found;
    if (!folder_missing) found = FindEntry(result.empty() ? fs::path(".") : result, component);
    if (found) {
      result /= *found;
    } else {
      result /= AnsiToUtf8(component);
      folder_missing = true;
    }
  }
  return result;
}

}  // namespace platform
