// Bookmark saving from the row's "Bookmark" button, and the page-source pane
// with its popup menu and the "Name of file" window.
#include <gtest/gtest.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <filesystem>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/browserwindow/SavePaneWindow.h"
#include "browser/mainwindow/MainWindow.h"
#include "support/controls.h"
#include "support/program_fixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

Bytes AllByteValues() {
  Bytes bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<unsigned char>(b));
  return bytes;
}

constexpr char kReportStart[] = "An exeption was raised!";

class SourcePaneTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    FindMenuItem(windows.main->PopupMenu(), {"Minska interface"})
        ->Click();  // level 1: the row with "Bookmark" shows
    windows.browser->Show();
    ASSERT_TRUE(WaitFor([this] { return windows.browser->IsShownOnScreen(); }));
  }

  // Right-clicks the pane and, once its popup menu is open, picks the item
  // `downs` lines down with the keyboard.
  void PickFromPanePopup(int downs) {
    int opened = 0;
    auto count_popups = [&opened](wxMenuEvent& e) {
      e.Skip();
      if (e.IsPopup()) ++opened;
    };
    FindControl<wxTextCtrl>(windows.browser, "Page source")->Bind(wxEVT_MENU_OPEN, count_popups);
    MenuAnswer picker([downs] {
      wxUIActionSimulator keys;
      for (int i = 0; i < downs; ++i) keys.Char(WXK_DOWN);
      keys.Char(WXK_RETURN);
    });
    sim_.MouseMove(
        FindControl<wxTextCtrl>(windows.browser, "Page source")->GetScreenRect().GetPosition() +
        wxPoint(40, 40));
    PumpEvents();
    sim_.MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(WaitFor([&opened] { return opened > 0 && !AnyMenuOpen(); }, 10000));
    PumpEvents();
    FindControl<wxTextCtrl>(windows.browser, "Page source")->Unbind(wxEVT_MENU_OPEN, count_popups);
    EXPECT_EQ(opened, 1) << "the pane's own menu opened once";
  }

  wxUIActionSimulator sim_;
};

TEST_F(SourcePaneTest, TheBookmarkButtonSavesThePageShownUnderItsTitle) {
  browser_->FinishDownload(L"http://127.0.0.1/weather?day=\u00e9t\u00e9",
                           L"Weather: Today / Tomorrow?");
  ClickControl(FindControl<wxButton>(windows.browser, "Bookmark"));
  EXPECT_EQ(messages_, std::vector<std::string>{"Bookmark saved!"});
  const std::string expected = "http://127.0.0.1/weather?day=\xe9t\xe9";
  EXPECT_EQ(folder_->ReadBytes("Bookmarks/Weather' Today ' Tomorrow'.bkm"),
            Bytes(expected.begin(), expected.end()));
}

// A user name and password in the page's address stay out of the file, as
// out of the address box and the history: the site asks for them again.
TEST_F(SourcePaneTest, ABookmarkKeepsNoUserNameOrPassword) {
  browser_->FinishDownload(L"http://carol:pw123@127.0.0.1/inbox", L"Inbox");
  ClickControl(FindControl<wxButton>(windows.browser, "Bookmark"));
  EXPECT_EQ(messages_, std::vector<std::string>{"Bookmark saved!"});
  const std::string expected = "http://127.0.0.1/inbox";
  EXPECT_EQ(folder_->ReadBytes("Bookmarks/Inbox.bkm"), Bytes(expected.begin(), expected.end()));
}

// Titles of one length in scripts 1252 cannot spell: each page keeps a file
// of its own, named after its title as it is.
TEST_F(SourcePaneTest, PagesTitledInOtherScriptsKeepABookmarkEach) {
  const struct {
    const wchar_t* address;
    const wchar_t* title;
    const char* file;  // UTF-8 on disk
  } pages[] = {
      {L"http://127.0.0.1/weather", L"\u5929\u6c17", "Bookmarks/\u5929\u6c17.bkm"},
      {L"http://127.0.0.1/tokyo", L"\u6771\u4eac", "Bookmarks/\u6771\u4eac.bkm"},
      {L"http://127.0.0.1/athens", L"\u0391\u03b8\u03ae\u03bd\u03b1: \U0001F600",
       "Bookmarks/\u0391\u03b8\u03ae\u03bd\u03b1' \U0001F600.bkm"},
  };
  for (const auto& page : pages) {
    browser_->FinishDownload(page.address, page.title);
    ClickControl(FindControl<wxButton>(windows.browser, "Bookmark"));
  }
  EXPECT_EQ(messages_, std::vector<std::string>(3, "Bookmark saved!"));
  for (const auto& page : pages) {
    SCOPED_TRACE(page.file);
    const std::string address = wxString(page.address).ToStdString();
    EXPECT_EQ(folder_->ReadBytes(page.file), Bytes(address.begin(), address.end()));
  }
}

TEST_F(SourcePaneTest, AFailingBookmarkIsReportedAndNothingIsWritten) {
  const struct {
    const char* name;
    bool remove_folder;
    bool fail_location;
    const char* error;
  } rows[] = {
      {"no Bookmarks folder", true, false, "Invalid filename"},
      {"the address cannot be read", false, true, "location unavailable"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    StartProgram();
    browser_->FinishDownload(L"http://127.0.0.1/", L"Page");
    if (row.remove_folder) fs::remove(folder_->Path() / "Bookmarks");
    browser_->fail_location = row.fail_location;
    wxCommandEvent click(wxEVT_BUTTON, FindControl<wxButton>(windows.browser, "Bookmark")->GetId());
    click.SetEventObject(FindControl<wxButton>(windows.browser, "Bookmark"));
    FindControl<wxButton>(windows.browser, "Bookmark")
        ->GetEventHandler()
        ->SafelyProcessEvent(click);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].rfind(kReportStart, 0), 0u) << messages_[0];
    EXPECT_NE(messages_[0].find(std::string("Exception = ") + row.error), std::string::npos);
    EXPECT_FALSE(fs::exists(folder_->Path() / "Bookmarks/Page.bkm"));
  }
}

TEST_F(SourcePaneTest, ThePanesPopupSavesItsEveryByteOrClearsIt) {
  const Bytes all = AllByteValues();
  windows.browser->SetSourceText(std::string(all.begin(), all.end()));
  windows.browser->BringSourcePaneToFront();
  PickFromPanePopup(1);  // "Save to file"
  ASSERT_TRUE(windows.save_pane->IsShown());
  EXPECT_EQ(FindControl<wxTextCtrl>(windows.save_pane, "Save file as")->GetValue(), "newFile.html");
  ClickControl(FindControl<wxButton>(windows.save_pane, "OK!"));
  EXPECT_EQ(folder_->ReadBytes("newFile.html"), all);
  EXPECT_EQ(messages_, std::vector<std::string>{"File saved as: newFile.html"});
  EXPECT_FALSE(windows.save_pane->IsShown());

  PickFromPanePopup(2);  // "Clear"
  EXPECT_EQ(windows.browser->SourceText(), "");
  PickFromPanePopup(1);  // "Save to file"
  ClickControl(FindControl<wxButton>(windows.save_pane, "OK!"));
  EXPECT_EQ(folder_->ReadBytes("newFile.html"), Bytes{}) << "an emptied pane saves an empty file";
}

TEST_F(SourcePaneTest, EnterReleasedInTheNameBoxSavesAsOkDoes) {
  windows.browser->SetSourceText("<html>\r\nline\n</html>");
  windows.browser->BringSourcePaneToFront();
  PickFromPanePopup(1);  // "Save to file"
  FocusForTyping(FindControl<wxTextCtrl>(windows.save_pane, "Save file as"));
  FindControl<wxTextCtrl>(windows.save_pane, "Save file as")->SelectAll();
  sim_.Text("typed.htm");
  sim_.KeyDown(WXK_RETURN);
  PumpEvents();
  EXPECT_FALSE(fs::exists(folder_->Path() / "typed.htm")) << "nothing before the key is released";
  sim_.KeyUp(WXK_RETURN);
  PumpEvents();
  const std::string expected = "<html>\r\nline\n</html>";
  EXPECT_EQ(folder_->ReadBytes("typed.htm"), Bytes(expected.begin(), expected.end()));
  EXPECT_EQ(messages_, std::vector<std::string>{"File saved as: typed.htm"});
  EXPECT_FALSE(windows.save_pane->IsShown());
  PickFromPanePopup(1);  // "Save to file"
  EXPECT_EQ(FindControl<wxTextCtrl>(windows.save_pane, "Save file as")->GetValue(), "typed.htm")
      << "the box keeps its text for next time";
}

TEST_F(SourcePaneTest, ANameThatCannotBeCreatedIsReportedAndTheWindowStaysOpen) {
  windows.browser->BringSourcePaneToFront();
  PickFromPanePopup(1);  // "Save to file"
  for (const char* name : {"", "Bookmarks", "missing\\x.html"}) {
    SCOPED_TRACE(name);
    messages_.clear();
    FindControl<wxTextCtrl>(windows.save_pane, "Save file as")->SetValue(name);
    ClickControl(FindControl<wxButton>(windows.save_pane, "OK!"));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find(std::string("Exception = Cannot create file ") + name),
              std::string::npos)
        << messages_[0];
    EXPECT_TRUE(windows.save_pane->IsShown());
    EXPECT_EQ(FindControl<wxTextCtrl>(windows.save_pane, "Save file as")->GetValue(), name);
  }
}

}  // namespace
