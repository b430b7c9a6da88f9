// The usual browser keys beside the menus, pressed on the real keyboard in the
// main window and in the browser window (with the scripted web control): which
// command each runs, and where Ctrl+L and Alt+D put the focus at each level.
#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/BrowserKeys.h"
#include "browser/core/BrowserState.h"
#include "browser/core/Secrets.h"
#include "browser/mainwindow/MainWindow.h"
#include "support/controls.h"
#include "support/program_fixture.h"

namespace {

TEST(BrowserKeysTest, EachKeyAndOnlyItsOwnModifiersMakeACommand) {
  const struct {
    int key;
    int modifiers;
    BrowserKey command;
  } rows[] = {
      {'L', wxMOD_CONTROL, BrowserKey::FocusAddress},
      {'D', wxMOD_ALT, BrowserKey::FocusAddress},
      {WXK_F5, wxMOD_NONE, BrowserKey::Refresh},
      {'R', wxMOD_CONTROL, BrowserKey::Refresh},
      {WXK_LEFT, wxMOD_ALT, BrowserKey::Back},
      {WXK_RIGHT, wxMOD_ALT, BrowserKey::Forward},
      {WXK_ESCAPE, wxMOD_NONE, BrowserKey::Stop},
      {'+', wxMOD_CONTROL, BrowserKey::ZoomIn},
      {'=', wxMOD_CONTROL, BrowserKey::ZoomIn},
      {'+', wxMOD_CONTROL | wxMOD_SHIFT, BrowserKey::ZoomIn},
      {'=', wxMOD_CONTROL | wxMOD_SHIFT, BrowserKey::ZoomIn},
      {'-', wxMOD_CONTROL, BrowserKey::ZoomOut},
      {'0', wxMOD_CONTROL, BrowserKey::ZoomReset},
      {'P', wxMOD_CONTROL, BrowserKey::Print},
      {WXK_F11, wxMOD_NONE, BrowserKey::FullScreen},
      {'F', wxMOD_CONTROL, BrowserKey::Find},
      {WXK_F3, wxMOD_NONE, BrowserKey::FindNext},
      {WXK_F3, wxMOD_SHIFT, BrowserKey::FindPrevious},
      // The same keys with other modifiers, and keys of their own.
      {'L', wxMOD_NONE, BrowserKey::None},
      {'L', wxMOD_CONTROL | wxMOD_SHIFT, BrowserKey::None},
      {'L', wxMOD_ALT, BrowserKey::None},
      {'D', wxMOD_CONTROL, BrowserKey::None},
      {'R', wxMOD_ALT, BrowserKey::None},
      {WXK_F5, wxMOD_SHIFT, BrowserKey::None},
      {WXK_LEFT, wxMOD_NONE, BrowserKey::None},
      {WXK_LEFT, wxMOD_CONTROL, BrowserKey::None},
      {WXK_RIGHT, wxMOD_ALT | wxMOD_META, BrowserKey::None},
      {WXK_ESCAPE, wxMOD_ALT, BrowserKey::None},
      {WXK_F1, wxMOD_NONE, BrowserKey::None},
      {WXK_F2, wxMOD_NONE, BrowserKey::None},
      {'+', wxMOD_NONE, BrowserKey::None},
      {'-', wxMOD_CONTROL | wxMOD_SHIFT, BrowserKey::None},
      {'0', wxMOD_ALT, BrowserKey::None},
      {WXK_F11, wxMOD_SHIFT, BrowserKey::None},
      {'P', wxMOD_CONTROL | wxMOD_SHIFT, BrowserKey::None},
      {'F', wxMOD_NONE, BrowserKey::None},
      {'F', wxMOD_CONTROL | wxMOD_SHIFT, BrowserKey::None},
      {'F', wxMOD_ALT, BrowserKey::None},
      {WXK_F3, wxMOD_CONTROL, BrowserKey::None},
      {WXK_F3, wxMOD_ALT | wxMOD_SHIFT, BrowserKey::None},
      {WXK_F4, wxMOD_NONE, BrowserKey::None},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(BrowserKeyFor({rows[i].key, rows[i].modifiers}), rows[i].command);
  }
}

TEST(BrowserKeysTest, TheAddressBoxOfTheLevelWhenShownElseAnotherShownOneElseTheMainWindows) {
  using enum AddressBoxChoice;
  const struct {
    int level;
    bool row_shown, header_shown;
    AddressBoxChoice box;
  } rows[] = {
      {2, false, true, Header},
      {1, true, false, Row},
      {0, false, false, MainWindow},
      // After the main menu's level commands, the header's box keeps its visibility.
      {1, true, true, Row},
      {0, false, true, Header},
      // After the popup's F1 then the main menu's F2: level 2 without the header's box.
      {2, false, false, MainWindow},
      {2, true, false, Row},
      // A level the settings file held out of range changes nothing on screen.
      {5, false, true, Header},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(AddressBoxFor(rows[i].level, rows[i].row_shown, rows[i].header_shown), rows[i].box);
  }
}

class KeysTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    ASSERT_TRUE(WaitFor([this] { return windows.main->IsShownOnScreen(); }));
  }
  void Press(int key, int modifiers) {
    sim_.Char(key, modifiers);
    PumpEvents();
  }
  wxWindow* Page() { return browser_->Window(); }
  // Lowers the level from 2 with the popup's command, as F1 in the main window does.
  void LowerLevelTo(int level) {
    while (browser_state.interface_level > level) {
      FindMenuItem(windows.main->PopupMenu(), {"Minska interface"})->Click();
    }
    PumpEvents();
  }
  static bool AllSelected(wxTextCtrl* box) {
    long from = 0, to = 0;
    box->GetSelection(&from, &to);
    return from == 0 && to == box->GetLastPosition() && to > 0;
  }

  wxUIActionSimulator sim_;
};

TEST_F(KeysTest, EachKeyRunsTheMainWindowsCommandWhereverTheFocusIs) {
  const struct {
    int key;
    int modifiers;
    const char* call;
  } keys[] = {
      {WXK_F5, wxMOD_NONE, "Refresh"},  {'R', wxMOD_CONTROL, "Refresh"},
      {WXK_LEFT, wxMOD_ALT, "GoBack"},  {WXK_RIGHT, wxMOD_ALT, "GoForward"},
      {WXK_ESCAPE, wxMOD_NONE, "Stop"},
  };
  windows.browser->Show();
  const struct {
    const char* where;
    wxWindow* focus;
  } places[] = {
      {"the main window's address box", AddressBox(windows.main)},
      {"the browser window's page", Page()},
      {"the browser window's header address box", AddressBox(windows.browser, 1)},
  };
  AddressBox(windows.browser, 1)->ChangeValue("typed");
  for (const auto& place : places) {
    FocusForTyping(place.focus);
    ASSERT_EQ(wxWindow::FindFocus(), place.focus) << place.where;
    for (const auto& row : keys) {
      SCOPED_TRACE(std::string(place.where) + ": " + row.call);
      browser_->calls.clear();
      Press(row.key, row.modifiers);
      EXPECT_EQ(browser_->calls, std::vector<std::string>{row.call});
    }
  }
  EXPECT_EQ(AddressBox(windows.main)->GetValue(), "http://") << "no key is typed into a box";
  EXPECT_EQ(AddressBox(windows.browser, 1)->GetValue(), "typed");
  EXPECT_EQ(browser_state.total_pages_visited, 0) << "only Go counts";
  EXPECT_TRUE(messages_.empty());
}

TEST_F(KeysTest, AFailingCommandIsReportedAsItsPictureButtonsFailureIs) {
  browser_->fail_travel = "travel failed";
  windows.browser->Show();
  FocusForTyping(Page());
  Press(WXK_LEFT, wxMOD_ALT);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("Exception = travel failed"), std::string::npos) << messages_[0];
}

// In the browser window the box offers the page's address, selected, to copy
// or edit; the keys go nowhere.
TEST_F(KeysTest, CtrlLAndAltDFocusTheAddressBoxOfTheLevelWithThePagesAddressSelected) {
  const struct {
    int level;
    std::function<wxTextCtrl*()> box;
  } rows[] = {
      {2, [this] { return AddressBox(windows.browser, 1); }},
      {1, [this] { return AddressBox(windows.browser, 0); }},
      {0, [this] { return AddressBox(windows.main); }},
  };
  const struct {
    const char* page;
    const wchar_t* url;
    const char* box_shows;  // in the browser window's boxes, which held "typed"
  } pages[] = {
      {"a page", L"http://127.0.0.1/shown.html", "http://127.0.0.1/shown.html"},
      {"no page yet", L"", "typed"},
      {"the engine's blank page", L"about:blank", "typed"},
      {"a page with the password typed", L"http://127.0.0.1/send?user=u;pass=s3cret;to=t", "typed"},
  };
  RegisterSecret(";pass=", "s3cret");
  windows.browser->Show();
  AddressBox(windows.main)->ChangeValue("http://typed.example.org/");
  for (const auto& row : rows) {
    LowerLevelTo(row.level);
    for (const auto& page : pages) {
      browser_->url = page.url;
      for (int modifiers : {wxMOD_CONTROL, wxMOD_ALT}) {
        SCOPED_TRACE(std::string(page.page) + ", level " + std::to_string(row.level) +
                     (modifiers == wxMOD_CONTROL ? ", Ctrl+L" : ", Alt+D"));
        AddressBox(windows.browser, 0)->ChangeValue("typed");
        AddressBox(windows.browser, 1)->ChangeValue("typed");
        FocusForTyping(Page());
        Press(modifiers == wxMOD_CONTROL ? 'L' : 'D', modifiers);
        wxTextCtrl* box = row.box();
        EXPECT_TRUE(WaitFor([box] { return wxWindow::FindFocus() == box; }));
        EXPECT_TRUE(WaitFor([box] { return AllSelected(box); }));
        EXPECT_EQ(box->GetValue(), row.level == 0 ? "http://typed.example.org/" : page.box_shows);
        EXPECT_TRUE(browser_->calls.empty());
      }
    }
  }
  ForgetSecrets();

  // In the main window the keys select its own box again, the caret moved away.
  AddressBox(windows.main)->SetInsertionPoint(3);
  ASSERT_FALSE(AllSelected(AddressBox(windows.main)));
  Press('L', wxMOD_CONTROL);
  EXPECT_TRUE(WaitFor([this] { return AllSelected(AddressBox(windows.main)); }));
  EXPECT_TRUE(windows.browser->IsShown()) << "the browser window stays";
}

}  // namespace
