// The bookmarks window: a folder list and the bookmark files of the chosen
// folder; "OK!" or a double-click opens the selected bookmark in the browser.
//
// While the window is shown the current directory is the folder it shows; each
// show goes to the installation's "Bookmarks" folder and each hide returns to
// the installation folder. The installation folder is read from the
// install-path file on the first show that finds it unknown, then kept for the
// run. Nothing here catches an error: each failure goes to the application's
// handler and the rest of that handler is skipped.
#pragma once

#include <wx/button.h>

#include <string>

#include "browser/core/WindowInterfaces.h"
#include "platform/filelists.h"
#include "platform/form.h"

// The installation folder's full path as entered in the installer, one byte
// per character, nothing added; the file's size is the path's length.
inline constexpr const char kInstallPathFile[] = "config\\intallpath.cfg";
// The installation folder an install-path file names: its bytes, less the
// line ends an editor may have put after the path (no folder ends in one).
std::string InstallPathFrom(std::string file_bytes);

class BookmarksWindow : public platform::Form {
 public:
  explicit BookmarksWindow(Navigator& navigator);

  bool Show(bool show = true) override;
  bool Destroy() override;

  // The installation folder, "" until an install-path file has been read.
  const std::string& InstallPath() const { return install_path_; }

 protected:
  void HandleShow() override;

 private:
  void HandleHide();
  // Opens the selected bookmark: its bytes go into the main window's address
  // box as they are, the window hides and the Go command runs. Nothing
  // happens when no bookmark is selected.
  void OpenBookmark();

  platform::FileListBox* bookmark_list_;  // the folder's "*.bkm" files
  platform::FolderListBox* folder_list_;  // the folder shown, and its subfolders
  wxButton* ok_button_;                   // "OK!"

  std::string install_path_;
  bool ending_ = false;  // being destroyed: the program's end moves no folder
  Navigator& navigator_;
};
