#include "browser/tools/BookmarksWindow.h"

#include "browser/browserwindow/Bookmark.h"
#include "browser/tools/LayoutFont.h"
#include "platform/accessibility.h"
#include "platform/ansi.h"

std::string InstallPathFrom(std::string file_bytes) {
  while (!file_bytes.empty() && (file_bytes.back() == '\n' || file_bytes.back() == '\r')) {
    file_bytes.pop_back();
  }
  return file_bytes;
}

BookmarksWindow::BookmarksWindow(Navigator& navigator)
    : platform::Form("Bookmarks", wxPoint(408, 157), wxSize(398, 328), platform::Border::Fixed,
                     true),
      navigator_(navigator) {
  platform::GraphicSurface* s = Surface();
  // Created in tab order: the files, the folders, the button.
  bookmark_list_ = new platform::FileListBox(s, wxPoint(208, 24), wxSize(169, 257), "*.bkm");
  folder_list_ = new platform::FolderListBox(s, wxPoint(24, 24), wxSize(145, 257));
  folder_list_->SetFileList(bookmark_list_);
  // The lists' rows are laid out for a small font: at the desktop's default
  // the installed bookmark's name runs off the edge of its list.
  bookmark_list_->SetFont(LayoutFont());
  folder_list_->SetFont(LayoutFont());
  platform::NameControl(bookmark_list_, "Bookmarks");
  platform::NameControl(folder_list_, "Folders");
  ok_button_ = new wxButton(s, wxID_ANY, "OK!", wxPoint(152, 296), wxSize(75, 25));
  ok_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenBookmark(); });
  // A double-click on a file presses the button.
  bookmark_list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OpenBookmark(); });
}

bool BookmarksWindow::Show(bool show) {
  const bool was_shown = IsShown();
  const bool changed = platform::Form::Show(show);
  if (!show && was_shown) HandleHide();
  return changed;
}

bool BookmarksWindow::Destroy() {
  ending_ = true;
  return platform::Form::Destroy();
}

void BookmarksWindow::HandleShow() {
  if (install_path_.empty()) {
    // Kept only once read whole, so a failed read is tried again next show.
    install_path_ = InstallPathFrom(ReadWholeFile(kInstallPathFile));
  }
  folder_list_->SetDirectory(install_path_ + "\\Bookmarks");
}

void BookmarksWindow::HandleHide() {
  if (ending_) return;
  folder_list_->SetDirectory(install_path_);
}

void BookmarksWindow::OpenBookmark() {
  if (bookmark_list_->FileName().empty()) return;
  const std::string address = ReadWholeFile(bookmark_list_->FileName());
  Hide();
  navigator_.Go(address);
}
