// The page keys (zoom, print, full screen), pressed on the real keyboard with the
// scripted web control: the steps, the caption's note, the level kept per
// host across runs (a file not ours set aside), a key without an address, and
// F11.
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/DevelopmentWindow.h"
#include "browser/mainwindow/MainWindow.h"
#include "platform/ansi.h"
#include "support/controls.h"
#include "support/program_fixture.h"

namespace {

class PageKeysTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    ShowPage(L"http://127.0.0.1/a", L"A");
  }
  // The browser window shows a page of the address, as after a Go.
  void ShowPage(const std::wstring& url, const std::wstring& title) {
    windows.browser->Show();
    ASSERT_TRUE(WaitFor([this] { return windows.browser->IsShownOnScreen(); }));
    browser_->FinishDownload(url, title);
    PumpEvents();
  }
  void Press(wxWindow* focus, int key, int modifiers) {
    FocusForTyping(focus);
    wxUIActionSimulator().Char(key, modifiers);
    PumpEvents();
  }
  std::vector<std::string> ZoomCalls() const {
    std::vector<std::string> zooms;
    for (const std::string& call : browser_->calls) {
      if (call.rfind("SetZoom ", 0) == 0) zooms.push_back(call);
    }
    return zooms;
  }
  std::string ZoomFile() const {
    std::ifstream in(folder_->Path() / "webdata" / "zoom-levels", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(PageKeysTest, TheKeysStepTheZoomSayItInTheCaptionAndKeepItForTheHost) {
  wxWindow* page = browser_->Window();
  const struct {
    int key, modifiers;
    int percent;
  } rows[] = {
      {'=', wxMOD_CONTROL, 110},
      {'+', wxMOD_CONTROL | wxMOD_SHIFT, 120},
      {WXK_NUMPAD_ADD, wxMOD_CONTROL, 133},
      {'-', wxMOD_CONTROL, 120},
      {WXK_NUMPAD_SUBTRACT, wxMOD_CONTROL, 110},
      {'0', wxMOD_CONTROL, 100},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.percent);
    browser_->calls.clear();
    Press(page, row.key, row.modifiers);
    EXPECT_EQ(browser_->calls, std::vector<std::string>{"SetZoom " + std::to_string(row.percent)});
    EXPECT_EQ(windows.browser->Caption(), "A [Done] - Zoom " + std::to_string(row.percent) + "%");
  }
  EXPECT_EQ(ZoomFile(), "") << "100 % is not kept";
  Press(page, '-', wxMOD_CONTROL);
  EXPECT_EQ(ZoomFile(), "127.0.0.1 90\n");
  // The note goes by itself; the caption is the page's again.
  EXPECT_TRUE(WaitFor([this] { return windows.browser->Caption() == "A [Done]"; }, 5000));

  // The main window passes the zoom keys to the page shown.
  browser_->calls.clear();
  Press(AddressBox(windows.main), '=', wxMOD_CONTROL);
  EXPECT_EQ(ZoomCalls(), std::vector<std::string>{"SetZoom 100"});
  Press(AddressBox(windows.main), '-', wxMOD_CONTROL);
  EXPECT_EQ(windows.browser->ZoomPercent(), 90);
}

TEST_F(PageKeysTest, EachHostHasItsOwnLevelAcrossRunsAndAForeignFileIsLoggedNotFatal) {
  wxWindow* page = browser_->Window();
  Press(page, '=', wxMOD_CONTROL);
  Press(page, '=', wxMOD_CONTROL);  // 127.0.0.1 at 120 %
  browser_->calls.clear();
  ShowPage(L"http://localhost/b", L"B");
  EXPECT_EQ(ZoomCalls(), std::vector<std::string>{"SetZoom 100"}) << "another host: 100 %";
  EXPECT_EQ(windows.browser->Caption(), "B [Done]");
  browser_->calls.clear();
  ShowPage(L"http://127.0.0.1/c", L"C");
  EXPECT_EQ(ZoomCalls(), std::vector<std::string>{"SetZoom 120"});
  EXPECT_EQ(windows.browser->Caption(), "C [Done] - Zoom 120%");

  // The next run finds the level kept, and no temporary a killed write left.
  folder_->WriteBytes("webdata/zoom-levels.Xy12Ab", {'1'});
  StartProgram();
  EXPECT_FALSE(std::filesystem::exists(folder_->Path() / "webdata/zoom-levels.Xy12Ab"));
  ShowPage(L"http://127.0.0.1/a", L"A");
  EXPECT_EQ(ZoomCalls(), std::vector<std::string>{"SetZoom 120"});

  // A file that is not ours: every host at 100 %, a line in the log, no box;
  // the next change sets it aside before it writes its own.
  folder_->WriteBytes("webdata/zoom-levels", {0x89, 'P', 'N', 'G', 0x0d, 0x0a});
  StartProgram();
  ShowPage(L"http://127.0.0.1/a", L"A");
  EXPECT_EQ(ZoomCalls(), std::vector<std::string>{});
  EXPECT_EQ(windows.browser->ZoomPercent(), 100);
  EXPECT_TRUE(messages_.empty());
  const std::string log =
      platform::FromWx(FindControl<wxTextCtrl>(windows.development, "Exeptions")->GetValue());
  EXPECT_NE(log.find("zoom-levels: 1 line not understood was skipped"), std::string::npos) << log;
  Press(browser_->Window(), '=', wxMOD_CONTROL);
  EXPECT_EQ(ZoomFile(), "127.0.0.1 110\n");
  EXPECT_EQ(folder_->ReadBytes("webdata/zoom-levels.bad"),
            (std::vector<unsigned char>{0x89, 'P', 'N', 'G', 0x0d, 0x0a}));
}

// A zoom key while the control cannot say its page's address is the key's
// error, reported as any command's: the level of the host shown before stays.
TEST_F(PageKeysTest, AZoomKeyWithoutTheAddressIsReportedAndKeepsNothing) {
  wxWindow* page = browser_->Window();
  Press(page, '=', wxMOD_CONTROL);  // 127.0.0.1 at 110 %
  browser_->fail_location = true;
  browser_->calls.clear();
  Press(page, '=', wxMOD_CONTROL);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("Exception = location unavailable"), std::string::npos)
      << messages_[0];
  EXPECT_EQ(ZoomCalls(), std::vector<std::string>{});
  EXPECT_EQ(ZoomFile(), "127.0.0.1 110\n");
}

// Full screen shows the page alone: none of the header, its controls or the
// row, whatever the level, and leaving it gives back what the level shows by
// then (F1 and F2 reach the main window meanwhile).
TEST_F(PageKeysTest, F11ShowsThePageAloneAndF11OrEscapeGiveBackWhatTheLevelShows) {
  ASSERT_EQ(browser_state.interface_level, 2);
  wxWindow* page = browser_->Window();
  BrowserWindow* window = windows.browser;
  const wxSize before = window->GetSize();
  const auto shown = [&] {
    return std::vector<bool>{FindPicture(window, "Header")->Visible(),
                             FindPicture(window, "Back")->Visible(),
                             AddressBox(window, 1)->IsShown(), AddressBox(window, 0)->IsShown()};
  };
  const std::vector<bool> level_2 = {true, true, true, false};
  const std::vector<bool> level_1 = {false, false, false, true};
  ASSERT_EQ(shown(), level_2);
  const struct {
    const char* name;
    int leave;
    bool lower_level;  // F1 in the main window while in full screen
    std::vector<bool> after;
  } rows[] = {
      {"F11", WXK_F11, false, level_2},
      {"Escape, the level lowered meanwhile", WXK_ESCAPE, true, level_1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Press(page, WXK_F11, wxMOD_NONE);
    ASSERT_TRUE(WaitFor([&] { return window->IsFullScreen(); }));
    // Without a window manager the toolkit places the window itself; its
    // size tells that it covers the screen.
    const wxSize screen = wxDisplay(0u).GetGeometry().GetSize();
    EXPECT_TRUE(WaitFor([&] {
      const wxSize size = window->GetSize();
      return size.x >= screen.x && size.y >= screen.y;
    })) << "the page fills the screen";
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(WaitFor([&] { return page->GetRect() == wxRect(window->GetClientSize()); }))
        << "the page alone";
    if (row.lower_level) {
      FindMenuItem(windows.main->PopupMenu(), {"Minska interface"})->Click();
      PumpEvents();
      EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
    }
    browser_->calls.clear();
    Press(page, row.leave, wxMOD_NONE);
    EXPECT_TRUE(WaitFor([&] { return !window->IsFullScreen(); }));
    EXPECT_TRUE(WaitFor([&] { return window->GetSize() == before; })) << "the window as it was";
    EXPECT_EQ(shown(), row.after);
    EXPECT_EQ(page->GetPosition().y, row.after[0] ? 92 : 0);
    EXPECT_EQ(browser_->calls, std::vector<std::string>{}) << "Escape did not stop loading";
  }
}

}  // namespace

namespace {

TEST_F(PageKeysTest, CtrlPPrintsThePageFromEitherWindowWhileItIsShown) {
  for (wxWindow* focus : {browser_->Window(), static_cast<wxWindow*>(AddressBox(windows.main))}) {
    browser_->calls.clear();
    Press(focus, 'P', wxMOD_CONTROL);
    EXPECT_EQ(browser_->calls, std::vector<std::string>{"Print"});
  }
  windows.browser->Hide();
  browser_->calls.clear();
  Press(AddressBox(windows.main), 'P', wxMOD_CONTROL);
  EXPECT_EQ(browser_->calls, std::vector<std::string>{}) << "no page shown";
}

}  // namespace
