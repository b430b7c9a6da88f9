// The navigation commands driven as a user drives them: Enter released in the
// address box, clicks on the picture buttons, the Refresh menu item.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "browser/browserwindow/Unit1.h"
#include "browser/core/BrowserState.h"
#include "browser/core/Unit11.h"
#include "browser/mainwindow/Unit2.h"
#include "support/program_fixture.h"

namespace {

class NavigationTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    ASSERT_TRUE(WaitFor([] { return Form2->IsShownOnScreen(); }));
  }

  // Types into the focused address box and releases Enter, as a user does.
  void TypeAddressAndEnter(const wxString& text) {
    FocusForTyping(Form2->Edit1);
    Form2->Edit1->SetValue(text);
    wxUIActionSimulator sim;
    sim.Char(WXK_RETURN);
    PumpEvents();
  }

  void ClickPicture(platform::Picture* picture) {
    const wxPoint centre = picture->Bounds().GetPosition() + picture->Bounds().GetSize() / 2;
    wxUIActionSimulator sim;
    sim.MouseMove(Form2->Surface()->ClientToScreen(centre));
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
  browser_->on_navigate = [&seen](const std::wstring&) {
    seen.push_back({Form1->IsShown(), BrowserState.TotalPagesVisited, BrowserState.PagesThisRun,
                    BrowserState.History.size()});
  };

  TypeAddressAndEnter("http://127.0.0.1/a");

  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].browser_shown) << "the browser window shows before Navigate";
  EXPECT_EQ(seen[0].total, 0) << "counting waits until Navigate has returned";
  EXPECT_EQ(seen[0].history_size, 2u);
  EXPECT_EQ(browser_->calls, std::vector<std::string>{"Navigate http://127.0.0.1/a"});
  EXPECT_EQ(BrowserState.TotalPagesVisited, 1);
  EXPECT_EQ(BrowserState.PagesThisRun, 1);
  EXPECT_EQ(BrowserState.History, (std::vector<std::string>{"", "", "http://127.0.0.1/a"}));
}

TEST_F(NavigationTest, OnlyTheReleaseOfEnterGoes) {
  FocusForTyping(Form2->Edit1);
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

TEST_F(NavigationTest, TheSameAddressTwiceCountsAndRecordsTwice) {
  TypeAddressAndEnter("http://127.0.0.1/same");
  TypeAddressAndEnter("http://127.0.0.1/same");
  EXPECT_EQ(BrowserState.TotalPagesVisited, 2);
  EXPECT_EQ(BrowserState.PagesThisRun, 2);
  EXPECT_EQ(BrowserState.History,
            (std::vector<std::string>{"", "", "http://127.0.0.1/same", "http://127.0.0.1/same"}));
}

TEST_F(NavigationTest, AnAddressTheEngineRefusesIsReportedAndNotCounted) {
  TypeAddressAndEnter("");
  EXPECT_EQ(messages_, std::vector<std::string>{"No webpage to go to!"});
  EXPECT_EQ(Form11->Memo1->GetValue(), "Odefinierat fel");
  EXPECT_TRUE(Form1->IsShown()) << "the browser window was shown before the refusal";
  EXPECT_EQ(BrowserState.TotalPagesVisited, 0);
  EXPECT_EQ(BrowserState.PagesThisRun, 0);
  EXPECT_EQ(BrowserState.History, (std::vector<std::string>{"", ""}))
      << "the first history file holds the terminator alone";
}

TEST_F(NavigationTest, ATypedAddressOutside1252IsSentAsTheProgramHoldsIt) {
  TypeAddressAndEnter(wxString::FromUTF8("http://127.0.0.1/s\u00f6k"));  // ö has a 1252 byte
  EXPECT_EQ(browser_->calls, std::vector<std::string>{"Navigate http://127.0.0.1/s\u00f6k"});
  EXPECT_EQ(BrowserState.History.back(), "http://127.0.0.1/s\xf6k");
}

TEST_F(NavigationTest, PictureButtonsAndTheRefreshItemRunTheirCommands) {
  ClickPicture(Form2->Button2);
  ClickPicture(Form2->Button4);
  ClickPicture(Form2->Button3);
  ASSERT_TRUE(SelectMenuBarItem(Form2, "Navigate", "Refresh"));
  EXPECT_EQ(browser_->calls, (std::vector<std::string>{"GoBack", "Stop", "GoForward", "Refresh"}));
}

TEST_F(NavigationTest, ClickingGoNavigatesToTheAddressBoxText) {
  Form2->Edit1->SetValue("http://127.0.0.1/go");
  ClickPicture(Form2->Button1);
  EXPECT_EQ(browser_->calls, std::vector<std::string>{"Navigate http://127.0.0.1/go"});
}

}  // namespace
