// The folder list box and the file list box: two list boxes that browse the
// file system the way the program's bookmark window needs.
//
// FolderListBox shows its folder: the path from the root, one line per folder,
// then the folder's subfolders, indented by depth. Setting its folder makes
// that folder the process's current directory, so every relative file name
// the program uses resolves there while the folder is shown. A double-click
// (or Enter) on a line moves to that line's folder, which is such a setting.
//
// FileListBox lists the files of its folder that match its mask ("*.bkm"),
// sorted without regard to letter case; a name that starts with a dot (".bkm")
// is listed like any other, and so is a name in any script (a bookmark named
// after a Japanese page title).
//
// Both are real list boxes, so a screen reader reads their lines.
#pragma once

#include <wx/listbox.h>

#include <string>
#include <vector>

namespace platform {

// Whether a file name matches a wildcard mask ("*" any run, "?" one
// character), letters compared without regard to case, as Windows does.
bool MatchesMask(const std::string& name, const std::string& mask);
// The same for names in any script: the letters 1252 spells compare without
// regard to case, every other character only with itself.
bool MatchesMask(const std::wstring& name, const std::wstring& mask);

class FileListBox : public wxListBox {
 public:
  // Lists the current directory at creation.
  FileListBox(wxWindow* parent, const wxPoint& place, const wxSize& size, std::string mask);

  // Lists folder (a full path) afresh.
  void SetDirectory(const std::string& folder);
  const std::string& Directory() const { return directory_; }
  // The folder and the selected line joined by a backslash; "" when no line
  // is selected. Wide, as the name may hold characters 1252 cannot spell.
  std::wstring FileName() const;

 private:
  std::string mask_;
  std::string directory_;
};

class FolderListBox : public wxListBox {
 public:
  // Shows the current directory at creation; it does not change it.
  FolderListBox(wxWindow* parent, const wxPoint& place, const wxSize& size);

  // The file list box that lists each folder set here.
  void SetFileList(FileListBox* files);
  // Does nothing when folder is empty or names the present folder already
  // (as file names: letter case ignored). Otherwise makes it the current
  // directory, failing with the run-time's I/O error when it cannot (a folder
  // that does not exist), then shows it and hands it to the file list.
  void SetDirectory(const std::string& folder);
  // The full path of the folder shown.
  const std::string& Directory() const { return directory_; }

 private:
  void Fill();
  void OpenLine(int line);

  FileListBox* files_ = nullptr;
  std::string directory_;
  std::vector<std::string> line_folders_;  // the folder each line opens
};

}  // namespace platform
