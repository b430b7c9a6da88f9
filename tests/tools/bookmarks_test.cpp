// The bookmarks window: where each show and hide leaves the current
// directory, opening a bookmark by OK or double-click, and its failures.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <filesystem>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/BrowserState.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/tools/BookmarksWindow.h"
#include "platform/ansi.h"
#include "support/controls.h"
#include "support/message_box.h"
#include "support/program_fixture.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using Bytes = std::vector<unsigned char>;

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

Lines LinesOf(const wxListBox* list) {
  Lines lines;
  for (const wxString& line : list->GetStrings()) lines.push_back(platform::FromWx(line));
  return lines;
}

class BookmarksTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    install_ = folder_->Path().string();
    folder_->WriteBytes("config/intallpath.cfg", BytesOf(install_));
    folder_->WriteBytes("Bookmarks/Kelvorant homepage.bkm", BytesOf("http://127.0.0.1/home"));
    folder_->WriteBytes("Bookmarks/notes.txt", BytesOf("not a bookmark"));
    fs::create_directory(folder_->Path() / "Bookmarks/More");
    folder_->WriteBytes("Bookmarks/More/x.bkm", BytesOf("http://127.0.0.1/x"));
  }

  // Opens the window from the main menu's bar item, as a user does.
  void ChooseBookmarks() {
    ASSERT_TRUE(WaitFor([this] { return windows.main->IsShownOnScreen(); }));
    ASSERT_TRUE(ClickMenuBarTitle(windows.main, "Bookmarks"));
  }
  void ClickOk() {
    wxButton* ok = FindControl<wxButton>(windows.bookmarks, "OK!");
    ASSERT_TRUE(WaitFor([ok] { return ok->IsShownOnScreen(); }));
    sim_.MouseMove(ok->GetScreenRect().GetPosition() + ok->GetSize() / 2);
    PumpEvents();
    sim_.MouseClick();
    PumpEvents();
  }
  // Double-clicks the first line of the bookmark list.
  void DoubleClickFirstFile() {
    wxListBox* files = FindControl<platform::FileListBox>(windows.bookmarks, "Bookmarks");
    ASSERT_TRUE(WaitFor([files] { return files->IsShownOnScreen(); }));
    sim_.MouseMove(files->GetScreenRect().GetPosition() + wxPoint(30, 8));
    PumpEvents();
    sim_.MouseDblClick();
    PumpEvents();
  }
  void SelectFile(const std::string& name) {
    wxListBox* files = FindControl<platform::FileListBox>(windows.bookmarks, "Bookmarks");
    const int line = files->FindString(platform::ToWx(name), true);
    ASSERT_NE(line, wxNOT_FOUND) << name;
    files->SetSelection(line);
  }
  std::string Cwd() const { return fs::current_path().string(); }
  std::string Address() const { return platform::FromWx(AddressBox(windows.main)->GetValue()); }
  // The one message shown, if it is the application handler's report of error.
  void ExpectReported(const std::string& error) {
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].rfind("An exeption was raised!", 0), 0u) << messages_[0];
    EXPECT_NE(messages_[0].find("Exception = " + error), std::string::npos) << messages_[0];
  }

  std::string install_;
  wxUIActionSimulator sim_;
};

TEST_F(BookmarksTest, EachShowGoesToTheInstallationsBookmarksAndEachHideBack) {
  ChooseBookmarks();
  ASSERT_TRUE(windows.bookmarks->IsShown());
  EXPECT_EQ(windows.bookmarks->InstallPath(), install_);
  EXPECT_EQ(Cwd(), install_ + "/Bookmarks");
  EXPECT_EQ(LinesOf(FindControl<platform::FileListBox>(windows.bookmarks, "Bookmarks")),
            Lines{"Kelvorant homepage.bkm"});
  EXPECT_EQ(FindControl<platform::FolderListBox>(windows.bookmarks, "Folders")->Directory(),
            install_ + "/Bookmarks");

  FindControl<platform::FolderListBox>(windows.bookmarks, "Folders")->SetDirectory("More");
  EXPECT_EQ(Cwd(), install_ + "/Bookmarks/More");
  windows.bookmarks->Close();  // the close box only hides
  EXPECT_FALSE(windows.bookmarks->IsShown());
  EXPECT_EQ(Cwd(), install_);

  folder_->WriteBytes("config/intallpath.cfg", BytesOf("/elsewhere"));
  FindMenuItem(windows.main->PopupMenu(), {"Bookmarks"})->Click();
  EXPECT_EQ(Cwd(), install_ + "/Bookmarks") << "back at Bookmarks; the path was read once";
  EXPECT_EQ(LinesOf(FindControl<platform::FileListBox>(windows.bookmarks, "Bookmarks")),
            Lines{"Kelvorant homepage.bkm"});
  EXPECT_TRUE(messages_.empty());
}

TEST_F(BookmarksTest, ADoubleClickOpensTheBookmarkExactlyAsStored) {
  fs::remove(folder_->Path() / "Bookmarks/Kelvorant homepage.bkm");
  folder_->WriteBytes("Bookmarks/Line end.bkm", BytesOf("http://127.0.0.1/a\r\n"));
  ChooseBookmarks();
  DoubleClickFirstFile();
  EXPECT_FALSE(windows.bookmarks->IsShown());
  EXPECT_EQ(Address(), "http://127.0.0.1/a\r\n") << "nothing trimmed";
  EXPECT_EQ(browser_->calls, Lines{"Navigate http://127.0.0.1/a\r\n"});
  EXPECT_EQ(browser_state.history.back(), "http://127.0.0.1/a\r\n");
  EXPECT_TRUE(windows.browser->IsShown());
  EXPECT_EQ(Cwd(), install_) << "hidden before the Go command runs";
  EXPECT_TRUE(messages_.empty());
}

TEST_F(BookmarksTest, OkWithoutASelectionDoesNothing) {
  ChooseBookmarks();
  AddressBox(windows.main)->SetValue("http://127.0.0.1/typed");
  ClickOk();
  fs::remove(folder_->Path() / "Bookmarks/Kelvorant homepage.bkm");
  FindControl<platform::FolderListBox>(windows.bookmarks, "Folders")->SetDirectory("More");
  FindControl<platform::FolderListBox>(windows.bookmarks, "Folders")
      ->SetDirectory("..");  // listed again, now empty
  DoubleClickFirstFile();
  EXPECT_TRUE(windows.bookmarks->IsShown());
  EXPECT_EQ(Address(), "http://127.0.0.1/typed");
  EXPECT_TRUE(browser_->calls.empty());
  EXPECT_TRUE(messages_.empty());
}

TEST_F(BookmarksTest, ABookmarkInAFolderMovedToOpensByItsFullPath) {
  ChooseBookmarks();
  FocusForTyping(FindControl<platform::FolderListBox>(windows.bookmarks, "Folders"));
  platform::FolderListBox* folders =
      FindControl<platform::FolderListBox>(windows.bookmarks, "Folders");
  folders->SetSelection(folders->GetCount() - 1);  // "More", the last subfolder
  sim_.Char(WXK_RETURN);
  ASSERT_TRUE(WaitFor([this] { return Cwd() == install_ + "/Bookmarks/More"; }));
  SelectFile("x.bkm");
  EXPECT_EQ(FindControl<platform::FileListBox>(windows.bookmarks, "Bookmarks")->FileName(),
            platform::AnsiToWide(install_ + "/Bookmarks/More\\x.bkm"));
  ClickOk();
  EXPECT_EQ(browser_->calls, Lines{"Navigate http://127.0.0.1/x"});
  EXPECT_EQ(Cwd(), install_);
}

TEST_F(BookmarksTest, AFailingShowIsReportedAndLeavesTheFolderAsItWas) {
  const struct {
    const char* name;
    bool path_file;    // whether there is an install-path file
    bool holds_path;   // it starts with the installation's path
    const char* more;  // then these bytes
    bool remove_bookmarks;
    const char* error;
    bool path_kept;
  } rows[] = {
      {"no install-path file", false, false, "", false, "File not found", false},
      {"an empty install-path file", true, false, "", false, "Read beyond end of file", false},
      {"no Bookmarks folder", true, true, "", true, "File not found", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    StartProgram();
    fs::remove(folder_->Path() / "config/intallpath.cfg");
    if (row.path_file) {
      folder_->WriteBytes("config/intallpath.cfg",
                          BytesOf((row.holds_path ? install_ : "") + row.more));
    }
    if (row.remove_bookmarks) fs::rename(folder_->Path() / "Bookmarks", folder_->Path() / "Gone");
    ChooseBookmarks();
    ExpectReported(row.error);
    EXPECT_TRUE(windows.bookmarks->IsShown()) << "shown all the same";
    EXPECT_EQ(Cwd(), install_);
    EXPECT_EQ(FindControl<platform::FolderListBox>(windows.bookmarks, "Folders")->Directory(),
              install_);
    EXPECT_EQ(windows.bookmarks->InstallPath().empty(), !row.path_kept);
    if (row.remove_bookmarks) fs::rename(folder_->Path() / "Gone", folder_->Path() / "Bookmarks");
  }
}

TEST_F(BookmarksTest, ALineEndAfterTheInstallPathIsNoPartOfIt) {
  for (const char* line_end : {"\n", "\r\n"}) {
    SCOPED_TRACE(testing::PrintToString(line_end));
    StartProgram();
    folder_->WriteBytes("config/intallpath.cfg", BytesOf(install_ + line_end));
    ChooseBookmarks();
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(windows.bookmarks->InstallPath(), install_);
    EXPECT_EQ(Cwd(), install_ + "/Bookmarks");
    windows.bookmarks->Close();  // back in the installation folder for the next start
  }
}

TEST_F(BookmarksTest, AnInstallPathReadInVainIsReadAgainAtTheNextShow) {
  fs::remove(folder_->Path() / "config/intallpath.cfg");
  ChooseBookmarks();
  ExpectReported("File not found");
  windows.bookmarks->Close();
  EXPECT_EQ(Cwd(), install_) << "nothing to go back to";
  folder_->WriteBytes("config/intallpath.cfg", BytesOf(install_));
  ChooseBookmarks();
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_EQ(Cwd(), install_ + "/Bookmarks");
}

TEST_F(BookmarksTest, AnEmptyBookmarkIsReportedAndNothingElseChanges) {
  folder_->WriteBytes("Bookmarks/Kelvorant homepage.bkm", {});
  ChooseBookmarks();
  AddressBox(windows.main)->SetValue("http://127.0.0.1/typed");
  SelectFile("Kelvorant homepage.bkm");
  ClickOk();
  ExpectReported("Read beyond end of file");
  EXPECT_TRUE(windows.bookmarks->IsShown());
  EXPECT_EQ(Address(), "http://127.0.0.1/typed");
  EXPECT_TRUE(browser_->calls.empty());
  EXPECT_EQ(Cwd(), install_ + "/Bookmarks");
}

TEST_F(BookmarksTest, TheListedNamesFitTheirLists) {
  fs::create_directory(folder_->Path() / "Bookmarks/Saved pages");
  ChooseBookmarks();
  // A row's text starts a few pixels in and needs as many at its end.
  constexpr int kRowMargins = 8;
  const auto fits = [](const wxListBox* list, const wxString& line) {
    return list->GetTextExtent(line).x + kRowMargins <= list->GetClientSize().x;
  };
  const wxListBox* files = FindControl<platform::FileListBox>(windows.bookmarks, "Bookmarks");
  ASSERT_EQ(LinesOf(files), Lines{"Kelvorant homepage.bkm"});
  EXPECT_TRUE(fits(files, files->GetString(0)));
  // The folder list's own lines (above them, the temporary folder's path).
  const wxListBox* folders = FindControl<platform::FolderListBox>(windows.bookmarks, "Folders");
  int checked = 0;
  for (unsigned i = 0; i < folders->GetCount(); ++i) {
    const wxString line = folders->GetString(i);
    if (!line.Strip(wxString::both).IsSameAs("Bookmarks") &&
        !line.Strip(wxString::both).IsSameAs("Saved pages")) {
      continue;
    }
    ++checked;
    EXPECT_TRUE(fits(folders, line)) << line;
  }
  EXPECT_EQ(checked, 2);
}

TEST_F(BookmarksTest, AnErrorBoxStandsOverTheBookmarksWindowAndGivesItTheFocusBack) {
  folder_->WriteBytes("Bookmarks/Kelvorant homepage.bkm", {});
  ChooseBookmarks();
  SelectFile("Kelvorant homepage.bkm");
  platform::SetMessageSink(nullptr);  // the real box
  wxWindow* owner = nullptr;
  DelayedEnter enter(300, [&owner] { owner = OpenMessageBoxOwner(); });
  ClickOk();
  ASSERT_TRUE(WaitFor([&enter] { return enter.fired; }));
  PumpEvents();
  EXPECT_EQ(owner, windows.bookmarks);
  ASSERT_TRUE(WaitFor([] { return wxWindow::FindFocus() != nullptr; }));
  EXPECT_EQ(wxGetTopLevelParent(wxWindow::FindFocus()), windows.bookmarks)
      << "the user goes on where the error came from";
}

}  // namespace
