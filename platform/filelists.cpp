/*
 * Fills two list boxes from the file system and keeps them in step with the process's current
 * directory. A folder change runs in one direction: an activated line gives a path, the folder box
 * changes directory, reads the result back, rebuilds its lines and then passes the path to the
 * file box. Folder names are held as 1252 text, and subfolders it cannot spell are left out, while
 * file names stay wide from the disk to the caller.
 */
#include "platform/filelists.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/ansi.h"
#include "platform/bytefile.h"
#include "platform/errors.h"
#include "platform/winpath.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string LowerAnsi(std::string text) {
  for (char& c : text) c = static_cast<char>(AnsiLower(static_cast<unsigned char>(c)));
  return text;
}

// Names equal but for case fall back to byte order, "Docs" before "docs", so the result doesn't
// depend on the order the disk gives them in.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const std::string la = LowerAnsi(a), lb = LowerAnsi(b);
  return la != lb ? la < lb : a < b;
}

// An entry's name as the program spells it; none when 1252 cannot spell it
// (the program could not open it by that name).
bool AnsiName(const fs::directory_entry& entry, std::string& name) {
  // The round trip is the test: a name that loses a character on the way to 1252 doesn't come back
  // as the same bytes.
  const std::string utf8 = entry.path().filename().string();
  name = Utf8ToAnsi(utf8);
  return AnsiToUtf8(name) == utf8;
}

std::string CurrentDirectory() { return Utf8ToAnsi(fs::current_path().string()); }

// The full path a program folder name stands for, as text to compare.
std::string FullPathOf(const std::string& folder) {
  std::error_code ec;
  fs::path path = fs::absolute(ResolveFileName(folder), ec).lexically_normal();
  // Normalizing keeps a trailing slash, which would make "/usr/" differ from "/usr"; the loop
  // drops it but leaves the root "/" whole.
  std::string text = path.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return Utf8ToAnsi(text);
}

bool MatchFrom(const std::wstring& name, size_t n, const std::wstring& mask, size_t m) {
  while (m < mask.size()) {
    if (mask[m] == L'*') {
      // The star tries each length from nothing to the whole rest of the name. For "a.bkm" and
      // "*.bkm", taking nothing fails on "a" against "."; taking one character leaves ".bkm",
      // which matches.
      for (size_t rest = n; rest <= name.size(); ++rest) {
        if (MatchFrom(name, rest, mask, m + 1)) return true;
      }
      return false;
    }
    if (n == name.size()) return false;
    if (mask[m] != L'?' && AnsiLowerWide(mask[m]) != AnsiLowerWide(name[n])) return false;
    ++n;
    ++m;
  }
  return n == name.size();
}

// Names sort as their 1252 bytes do; a character 1252 cannot spell comes
// after all of those.
std::u32string SortKey(const std::wstring& name, bool lower) {
  std::u32string key;
  for (const wchar_t c : name) {
    const std::string byte = WideToAnsi(std::wstring(1, c));
    // "?" is also what an unspellable character converts to, so only a real question mark in the
    // name counts as spelled.
    const bool spelled = byte != "?" || c == L'?';
    if (!spelled) {
      // Spelled characters have keys 0 to 255, so adding 0x100 puts the others above them: U+65E5
      // becomes 0x66E5.
      key += char32_t{0x100} + static_cast<char32_t>(c);
    } else {
      const auto b = static_cast<unsigned char>(byte[0]);
      key += lower ? AnsiLower(b) : b;
    }
  }
  return key;
}

bool LessIgnoringCaseWide(const std::wstring& a, const std::wstring& b) {
  const std::u32string la = SortKey(a, true), lb = SortKey(b, true);
  return la != lb ? la < lb : SortKey(a, false) < SortKey(b, false);
}

// A file's name in full; none when it is not UTF-8 (no character names it).
bool WideName(const fs::directory_entry& entry, std::wstring& name) {
  const std::string utf8 = entry.path().filename().string();
  name = Utf8ToWide(utf8);
  return WideToUtf8(name) == utf8;
}

}  // namespace

bool MatchesMask(const std::string& name, const std::string& mask) {
  return MatchesMask(AnsiToWide(name), AnsiToWide(mask));
}

bool MatchesMask(const std::wstring& name, const std::wstring& mask) {
  return MatchFrom(name, 0, mask, 0);
}

FileListBox::FileListBox(wxWindow* parent, const wxPoint& place, const wxSize& size,
                         std::string mask)
    : wxListBox(parent, wxID_ANY, place, size, 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL),
      mask_(std::move(mask)) {
  // Listing filters by mask_, which the initializer has set by now.
  SetDirectory(CurrentDirectory());
}

// A folder that cannot be read gives an empty list instead of an exception, since the iterator
// reports through ec.
void FileListBox::SetDirectory(const std::string& folder) {
  directory_ = folder;
  // Files in any script are listed: a bookmark is named after its page's
  // title, whatever the title's script.
  const std::wstring mask = AnsiToWide(mask_);
  std::vector<std::wstring> names;
  std::error_code ec;
  for (fs::directory_iterator it(AnsiToUtf8(folder), ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    std::wstring name;
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec) || !WideName(*it, name)) continue;
    if (MatchesMask(name, mask)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), LessIgnoringCaseWide);
  Clear();
  for (const std::wstring& name : names) Append(wxString(name));
}

std::wstring FileListBox::FileName() const {
  const int line = GetSelection();
  if (line == wxNOT_FOUND) return L"";
  return AnsiToWide(directory_) + L"\\" + GetString(line).ToStdWstring();
}

FolderListBox::FolderListBox(wxWindow* parent, const wxPoint& place, const wxSize& size)
    : wxListBox(parent, wxID_ANY, place, size, 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL),
      directory_(CurrentDirectory()) {
  Fill();
  // Double-click and Enter both activate a line.
  Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& event) { OpenLine(event.GetSelection()); });
}

// The pointer is not owned and is used again at each folder change, so the box must stay alive
// until another or null replaces it.
void FolderListBox::SetFileList(FileListBox* files) {
  files_ = files;
  if (files_) files_->SetDirectory(directory_);
}

void FolderListBox::SetDirectory(const std::string& folder) {
  if (folder.empty()) return;
  if (LowerAnsi(FullPathOf(folder)) == LowerAnsi(directory_)) return;
  const fs::path path = ResolveFileName(folder);
  // Changing directory comes before any member is touched, so a failure leaves the old folder
  // shown. errno is saved at once because the later file system call may overwrite it.
  if (::chdir(path.c_str()) != 0) {
    const int err = errno;
    std::error_code ec;
    const fs::path parent = path.parent_path();
    // Only ENOENT leaves open whether the folder itself or the one above is missing; a bare name
    // has an empty parent, which means the current directory.
    const bool parent_exists = err != ENOENT || fs::is_directory(parent.empty() ? "." : parent, ec);
    throw EInOutError(InOutCodeFromErrno(err, parent_exists));
  }
  directory_ = CurrentDirectory();
  // folder may refer to an element of line_folders_, which Fill clears, so it must not be read
  // from here on.
  Fill();
  if (files_) files_->SetDirectory(directory_);
}

// Lines and line_folders_ grow together, so an index in the box finds its path. For "/usr/lib" the
// lines "/", "usr" and "lib" are indented 0, 2 and 4 spaces and open "/", "/usr" and "/usr/lib";
// subfolders follow at 6.
void FolderListBox::Fill() {
  std::vector<wxString> lines;
  line_folders_.clear();
  const fs::path folder = AnsiToUtf8(directory_);
  // The path from the root down to the folder, one line per folder.
  fs::path reached;
  int depth = 0;
  for (const fs::path& part : folder) {
    reached /= part;
    if (part.empty()) continue;
    lines.push_back(wxString(' ', 2 * depth) + ToWx(Utf8ToAnsi(part.string())));
    line_folders_.push_back(Utf8ToAnsi(reached.string()));
    ++depth;
  }
  // Taken before the subfolders are added, while the last line is still the shown folder.
  const int current_line = static_cast<int>(lines.size()) - 1;
  // Then its subfolders; hidden ones (a leading dot) stay out of the way.
  std::vector<std::string> subfolders;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    std::string name;
    std::error_code type_ec;
    if (!it->is_directory(type_ec) || !AnsiName(*it, name) || name[0] == '.') continue;
    subfolders.push_back(name);
  }
  std::sort(subfolders.begin(), subfolders.end(), LessIgnoringCase);
  for (const std::string& name : subfolders) {
    lines.push_back(wxString(' ', 2 * depth) + ToWx(name));
    line_folders_.push_back(Utf8ToAnsi((folder / AnsiToUtf8(name)).string()));
  }
  Set(lines);
  // Selected only after Set, which replaces the lines and any selection with them.
  if (current_line >= 0) SetSelection(current_line);
}

void FolderListBox::OpenLine(int line) {
  if (line < 0 || line >= static_cast<int>(line_folders_.size())) return;
  SetDirectory(line_folders_[line]);
}

}  // namespace platform
