// The engine is created after the main window has first drawn, or at once by
// the first command that needs it; the windows, their order and captions, and
// what the user sees are the same as with the engine created first.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>

#include <functional>
#include <string>
#include <vector>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/BrowserState.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/tools/TimeWindow.h"
#include "platform/application.h"
#include "support/controls.h"
#include "support/program_fixture.h"

namespace {

class DeferredEngineTest : public ProgramFixture {
 protected:
  DeferredEngineTest() {
    defer_engine_ = true;
    start_in_setup_ = false;
  }
};

TEST_F(DeferredEngineTest, WindowsComeFirstInTheirOrderAndTheEngineFollowsTheFirstDraw) {
  StartProgramWithoutEvents();
  EXPECT_EQ(engines_created_, 0) << "no engine while the windows are created";
  const auto created = [] {
    return std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
  };
  EXPECT_EQ(created(), std::vector<wxWindow*>{windows.main})
      << "the main window shows with no other window made";
  EXPECT_TRUE(windows.main->IsShown());
  EXPECT_EQ(wxTheApp->GetTopWindow(), windows.main);

  ASSERT_TRUE(WaitFor([this] { return engines_created_ == 1; }))
      << "the main window's first paint brings the engine without a command";
  EXPECT_EQ(created(), WindowsInCreationOrder()) << "the others follow in their order";
  PumpEvents();
  EXPECT_EQ(engines_created_, 1);
  EXPECT_TRUE(browser_->calls.empty());
  EXPECT_EQ(AddressBox(windows.main)->GetValue(), "http://");
  EXPECT_EQ(windows.main->Caption(), "Kelvorant Beta 1.6");
  EXPECT_EQ(windows.browser->Caption(), "Wait...");
  EXPECT_FALSE(windows.browser->IsShown());
  EXPECT_TRUE(messages_.empty());
}

TEST_F(DeferredEngineTest, TheUsersFirstClickKeyOrMenuItemBeforeTheFirstDrawFindsEveryWindow) {
  // As the toolkit delivers each event: through the application's filter.
  const auto deliver = [](wxWindow* target, wxEvent&& event) {
    event.SetEventObject(target);
    target->GetEventHandler()->ProcessEvent(event);
  };
  // As the toolkit sends a chosen item: from its menu.
  const auto choose_time = [this] {
    const int id = windows.main->GetMenuBar()->FindMenuItem("Features", "Time");
    wxMenu* menu = nullptr;
    ASSERT_NE(windows.main->GetMenuBar()->FindItem(id, &menu), nullptr);
    menu->SendEvent(id);
  };
  struct Row {
    const char* event;
    std::function<void()> send;
    bool makes_the_windows;
  };
  const std::vector<Row> rows = {
      {"pointer passing over",
       [&] { deliver(windows.main->Surface(), wxMouseEvent(wxEVT_MOTION)); }, false},
      {"pointer entering",
       [&] { deliver(windows.main->Surface(), wxMouseEvent(wxEVT_ENTER_WINDOW)); }, false},
      {"left button",
       [&] {
         deliver(windows.main->Surface(), wxMouseEvent(wxEVT_LEFT_DOWN));
         deliver(windows.main->Surface(), wxMouseEvent(wxEVT_LEFT_UP));
       },
       true},
      {"right button", [&] { deliver(windows.main->Surface(), wxMouseEvent(wxEVT_RIGHT_UP)); },
       true},
      {"key", [&] { deliver(AddressBox(windows.main), wxKeyEvent(wxEVT_KEY_DOWN)); }, true},
      {"menu item Features > Time", choose_time, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.event);
    StartProgramWithoutEvents();
    ASSERT_EQ(windows.time, nullptr);
    row.send();
    EXPECT_EQ(windows.dovo != nullptr, row.makes_the_windows);
    EndProgramIfRunning();
  }
  // The menu item's own command ran after the windows were made.
  StartProgramWithoutEvents();
  choose_time();
  ASSERT_NE(windows.time, nullptr);
  EXPECT_TRUE(windows.time->IsShown());
  EXPECT_TRUE(messages_.empty());
}

TEST_F(DeferredEngineTest, GoBeforeTheEngineExistsLoadsThePageAndReportsReachTheWindows) {
  StartProgramWithoutEvents();
  ASSERT_EQ(browser_, nullptr);
  AddressBox(windows.main)->SetValue("example.org");
  windows.main->Go();

  ASSERT_NE(browser_, nullptr);
  EXPECT_EQ(browser_->calls, std::vector<std::string>{"Navigate example.org"});
  EXPECT_TRUE(windows.browser->IsShown());
  EXPECT_EQ(browser_state.total_pages_visited, 1);
  EXPECT_EQ(browser_state.history.back(), "example.org");

  browser_->FinishDownload(L"http://example.org/", L"Example Domain");
  EXPECT_EQ(windows.browser->Caption(), "Example Domain [Done]");
  EXPECT_EQ(AddressBox(windows.main)->GetValue(), "http://example.org/");

  PumpEvents();  // the first paint comes after: no second engine
  EXPECT_EQ(engines_created_, 1);
  EXPECT_EQ(browser_->calls.size(), 1u);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(DeferredEngineTest, EachNavigationCommandFirstCreatesTheEngineAndReachesIt) {
  struct {
    const char* call;
    void (MainWindow::*command)();
  } const rows[] = {
      {"GoBack", &MainWindow::Back},
      {"GoForward", &MainWindow::Forward},
      {"Stop", &MainWindow::Stop},
      {"Refresh", &MainWindow::RefreshPage},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.call);
    StartProgramWithoutEvents();
    ASSERT_EQ(browser_, nullptr);
    (windows.main->*row.command)();
    ASSERT_NE(browser_, nullptr);
    EXPECT_EQ(browser_->calls, std::vector<std::string>{row.call});
    EndProgramIfRunning();
  }
}

TEST_F(DeferredEngineTest, AnEngineThatCannotBeMadeIsReportedByTheCommandThatNeedsIt) {
  engine_failure_ = "The page engine could not be loaded: libwebkit2gtk-4.1.so.0: file too short";
  StartProgramWithoutEvents();
  ASSERT_TRUE(WaitFor([this] { return engine_failures_ == 1; }));
  PumpEvents();
  EXPECT_TRUE(messages_.empty()) << "no one asked for a page yet";

  // As the toolkit's dispatch runs a handler: an error reaches the report.
  platform::RunGuarded([this] { TypeAndGo("example.org"); });
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find(engine_failure_), std::string::npos) << messages_[0];
  EXPECT_EQ(browser_state.total_pages_visited, 0);
  ASSERT_FALSE(ProgramEnded());

  // Each command asks again: once the engine can be made, Go loads the page.
  engine_failure_.clear();
  platform::RunGuarded([this] { TypeAndGo("example.org"); });
  ASSERT_NE(browser_, nullptr);
  EXPECT_EQ(browser_->calls, std::vector<std::string>{"Navigate example.org"});
  EXPECT_EQ(messages_.size(), 1u);
}

}  // namespace
