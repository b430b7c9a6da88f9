// The navigation commands driven as a user drives them: Enter released in the
// address box, clicks on the picture buttons, the Refresh menu item.
#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/BrowserState.h"
#include "browser/core/DevelopmentWindow.h"
#include "browser/mainwindow/MainWindow.h"
#include "platform/ansi.h"
#include "support/controls.h"
#include "support/program_fixture.h"

namespace {

class NavigationTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    ASSERT_TRUE(WaitFor([this] { return windows.main->IsShownOnScreen(); }));
  }

  // Types into the focused address box and releases Enter, as a user does.
  void TypeAddressAndEnter(const wxString& text) {
    FocusForTyping(AddressBox(windows.main));
    AddressBox(windows.main)->SetValue(text);
    wxUIActionSimulator sim;
    sim.Char(WXK_RETURN);
    PumpEvents();
  }

  void ClickPicture(platform::Picture* picture) {
    const wxPoint centre = picture->Bounds().GetPosition() + picture->Bounds().GetSize() / 2;
    wxUIActionSimulator sim;
    sim.MouseMove(windows.main->Surface()->ClientToScreen(centre));
    PumpEvents();
    sim.MouseClick();
    PumpEvents();
  }
};

TEST_F(NavigationTest, EnterReleasedRunsTheGoCommandInItsOrder) {
  struct Seen {
    bool browser_shown;
    int total;
    int this_run;
    size_t history_size;
  };
  std::vector<Seen> seen;
  browser_->on_navigate = [&seen, this](const std::wstring&) {
    seen.push_back({windows.browser->IsShown(), browser_state.total_pages_visited,
                    browser_state.pages_this_run, browser_state.history.size()});
  };

  TypeAddressAndEnter("http://127.0.0.1/a");

  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].browser_shown) << "the browser window shows before Navigate";
  EXPECT_EQ(seen[0].total, 0) << "counting waits until Navigate has returned";
  EXPECT_EQ(seen[0].history_size, 2u);
  EXPECT_EQ(browser_->calls, std::vector<std::string>{"Navigate http://127.0.0.1/a"});
  EXPECT_EQ(browser_state.total_pages_visited, 1);
  EXPECT_EQ(browser_state.pages_this_run, 1);
  EXPECT_EQ(browser_state.history, (std::vector<std::string>{"", "", "http://127.0.0.1/a"}));
}

TEST_F(NavigationTest, OnlyTheReleaseOfEnterGoes) {
  FocusForTyping(AddressBox(windows.main));
  wxUIActionSimulator sim;
  sim.KeyDown(WXK_RETURN);
  PumpEvents();
  EXPECT_TRUE(browser_->calls.empty()) << "pressing Enter alone navigates nowhere";
  sim.KeyUp(WXK_RETURN);
  PumpEvents();
  EXPECT_EQ(browser_->calls, std::vector<std::string>{"Navigate http://"})
      << "the first text goes out unchanged";
  sim.Char('a');
  PumpEvents();
  EXPECT_EQ(browser_->calls.size(), 1u) << "other keys do nothing";
}

TEST_F(NavigationTest, EnterThatChoosesAMenuItemIsNoGo) {
  // F10 opens the bar, Down opens "File", Enter chooses its first item; the
  // key is released after the menu has gone, over the address box.
  FocusForTyping(AddressBox(windows.main));
  wxUIActionSimulator sim;
  sim.Char(WXK_F10);
  PumpEvents();
  sim.Char(WXK_DOWN);
  PumpEvents();
  sim.Char(WXK_RETURN);
  ASSERT_TRUE(WaitFor([this] { return windows.browser->IsShown(); })) << "Show the webbrowser";
  PumpEvents();
  EXPECT_TRUE(browser_->calls.empty());
  EXPECT_EQ(browser_state.pages_this_run, 0);

  // File > Exit the same way ends the program, and the release finds no
  // window to go on with.
  FocusForTyping(AddressBox(windows.main));
  sim.Char(WXK_F10);
  PumpEvents();
  for (int i = 0; i < 3; ++i) {
    sim.Char(WXK_DOWN);
    PumpEvents();
  }
  sim.Char(WXK_RETURN);
  EXPECT_TRUE(WaitFor([this] { return ProgramEnded(); }));
  PumpEvents();
}

TEST_F(NavigationTest, TheSameAddressTwiceCountsAndRecordsTwice) {
  TypeAddressAndEnter("http://127.0.0.1/same");
  TypeAddressAndEnter("http://127.0.0.1/same");
  EXPECT_EQ(browser_state.total_pages_visited, 2);
  EXPECT_EQ(browser_state.pages_this_run, 2);
  EXPECT_EQ(browser_state.history,
            (std::vector<std::string>{"", "", "http://127.0.0.1/same", "http://127.0.0.1/same"}));
}

TEST_F(NavigationTest, AnAddressTheEngineRefusesIsReportedAndNotCounted) {
  TypeAddressAndEnter("");
  EXPECT_EQ(messages_, std::vector<std::string>{"No webpage to go to!"});
  EXPECT_EQ(FindControl<wxTextCtrl>(windows.development, "Exeptions")->GetValue(),
            "Odefinierat fel\n");
  EXPECT_TRUE(windows.browser->IsShown()) << "the browser window was shown before the refusal";
  EXPECT_EQ(browser_state.total_pages_visited, 0);
  EXPECT_EQ(browser_state.pages_this_run, 0);
  EXPECT_EQ(browser_state.history, (std::vector<std::string>{"", ""}))
      << "the first history file holds the terminator alone";
}

TEST_F(NavigationTest, ATypedLetterOf1252IsSentAsTheProgramHoldsIt) {
  TypeAddressAndEnter(wxString::FromUTF8("http://127.0.0.1/s\u00f6k"));  // ö has a 1252 byte
  EXPECT_EQ(browser_->calls, std::vector<std::string>{"Navigate http://127.0.0.1/s\u00f6k"});
  EXPECT_EQ(browser_state.history.back(), "http://127.0.0.1/s\xf6k");
}

// Every address box sends what 1252 cannot spell percent-encoded as UTF-8,
// and the box then shows it so; the history keeps it.
TEST_F(NavigationTest, CharactersBeyond1252GoPercentEncodedFromEveryBox) {
  const std::string encoded = "http://127.0.0.1/%E6%97%A5%E6%9C%AC";
  windows.browser->Show();
  const struct {
    const char* name;
    wxTextCtrl* box;
  } boxes[] = {
      {"main window", AddressBox(windows.main)},
      {"browser window's header", AddressBox(windows.browser, 1)},
      {"browser window's row", AddressBox(windows.browser, 0)},
  };
  for (const auto& place : boxes) {
    SCOPED_TRACE(place.name);
    browser_->calls.clear();
    place.box->SetValue(wxString::FromUTF8("http://127.0.0.1/\u65e5\u672c"));
    for (wxEventType type : {wxEVT_KEY_DOWN, wxEVT_KEY_UP}) {
      wxKeyEvent enter(type);
      enter.m_keyCode = WXK_RETURN;
      place.box->GetEventHandler()->SafelyProcessEvent(enter);
    }
    EXPECT_EQ(browser_->calls, std::vector<std::string>{"Navigate " + encoded});
    EXPECT_EQ(place.box->GetValue(), encoded);
    EXPECT_EQ(AddressBox(windows.main)->GetValue(), encoded);
    EXPECT_EQ(browser_state.history.back(), encoded);
  }
}

// A user name and password go to the engine as typed and nowhere else: the
// history keeps the address without them, and the page's address shows
// without them in the main window's box at the load's end and in the browser
// window's on Ctrl+L (which reads it the same way: tried once).
TEST_F(NavigationTest, AUserNameAndPasswordGoToTheEngineAlone) {
  const struct {
    const char* typed;
    const char* kept;     // in the history
    const wchar_t* page;  // the engine's address of the page
    const char* shown;    // in the address boxes
  } rows[] = {
      {"http://carol:pw123@127.0.0.1/", "http://127.0.0.1/", L"http://carol:pw123@127.0.0.1/",
       "http://127.0.0.1/"},
      {"ftp://bob:s3cret@host/", "ftp://host/", L"ftp://bob:s3cret@host/", "ftp://host/"},
      {"https://bob@127.0.0.1:8443/x?to=a@b", "https://127.0.0.1:8443/x?to=a@b",
       L"https://bob@127.0.0.1:8443/x?to=a@b", "https://127.0.0.1:8443/x?to=a@b"},
      {"carol:pw@127.0.0.1/p", "127.0.0.1/p", L"http://carol:pw@127.0.0.1/p", "http://127.0.0.1/p"},
  };
  windows.browser->Show();
  int visited = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    browser_->calls.clear();
    TypeAndGo(row.typed);
    EXPECT_EQ(browser_->calls, std::vector<std::string>{std::string("Navigate ") + row.typed});
    EXPECT_EQ(browser_state.history.back(), row.kept);
    EXPECT_EQ(browser_state.total_pages_visited, ++visited);
    browser_->FinishDownload(row.page, L"");
    EXPECT_EQ(AddressBox(windows.main)->GetValue(), row.shown);
  }
  const std::string shown = rows[std::size(rows) - 1].shown;  // the page shown now
  FocusForTyping(browser_->Window());
  wxUIActionSimulator().Char('L', wxMOD_CONTROL);
  EXPECT_TRUE(WaitFor([&] { return AddressBox(windows.browser, 1)->GetValue() == shown; }))
      << AddressBox(windows.browser, 1)->GetValue();
}

// What the user types into the main window's box while a page loads stays
// when the load ends while they are at it: the box has the focus and its
// text changed since the last Go. Otherwise the page's address comes in.
TEST_F(NavigationTest, ALoadEndingWhileTheUserTypesKeepsWhatTheyTyped) {
  const std::string loaded = "http://127.0.0.1/loaded";
  const struct {
    const char* case_name;
    const char* typed;
    std::function<void()> then;  // before the load ends
    std::string box_after;
  } rows[] = {
      {"typed, the box keeps the focus", "typed", [] {}, "typed"},
      {"typed, then Enter went there", "typed",
       [] {
         wxUIActionSimulator().Char(WXK_RETURN);
         PumpEvents();
       },
       loaded},
      {"nothing typed in the box that has the focus", "", [] {}, loaded},
      {"typed, then the page took the focus", "typed",
       [this] { FocusForTyping(browser_->Window()); }, loaded},
  };
  windows.browser->Show();
  wxTextCtrl* box = AddressBox(windows.main);
  FocusForTyping(box);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.case_name);
    windows.main->SetAddress("http://127.0.0.1/start");     // as a load's end leaves it
    if (wxWindow::FindFocus() != box) FocusForTyping(box);  // a Go shows the browser window
    box->SelectAll();
    wxUIActionSimulator().Text(row.typed);
    const std::string typed = *row.typed ? row.typed : "http://127.0.0.1/start";
    ASSERT_TRUE(WaitFor([&] { return box->GetValue() == typed; })) << box->GetValue();
    row.then();
    browser_->FinishDownload(platform::AnsiToWide(loaded), L"Loaded");
    EXPECT_EQ(box->GetValue(), row.box_after);
    EXPECT_EQ(browser_state.page_title, L"Loaded") << "the title follows the page all the same";
  }
}

TEST_F(NavigationTest, PictureButtonsAndTheRefreshItemRunTheirCommands) {
  ClickPicture(FindPicture(windows.main, "Back"));
  ClickPicture(FindPicture(windows.main, "Stop"));
  ClickPicture(FindPicture(windows.main, "Forward"));
  ASSERT_TRUE(SelectMenuBarItem(windows.main, "Navigate", "Refresh"));
  EXPECT_EQ(browser_->calls, (std::vector<std::string>{"GoBack", "Stop", "GoForward", "Refresh"}));
}

TEST_F(NavigationTest, ClickingGoNavigatesToTheAddressBoxText) {
  AddressBox(windows.main)->SetValue("http://127.0.0.1/go");
  ClickPicture(FindPicture(windows.main, "Go"));
  EXPECT_EQ(browser_->calls, std::vector<std::string>{"Navigate http://127.0.0.1/go"});
}

}  // namespace
