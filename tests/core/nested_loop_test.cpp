// Handlers that run inside a real, blocking message box: the box's nested loop
// delivers timer ticks, idle periods and messages while windows are still
// being created or are already going.
#include <gtest/gtest.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <chrono>
#include <filesystem>

#include "browser/Program.h"
#include "browser/Windows.h"
#include "browser/core/BrowserState.h"
#include "browser/mainwindow/MainWindow.h"
#include "platform/dialogs.h"
#include "support/message_box.h"
#include "support/program_fixture.h"

namespace {

class NestedLoopTest : public ProgramFixture {
 protected:
  NestedLoopTest() { start_in_setup_ = false; }
};

TEST_F(NestedLoopTest, AStartUpReportInARealMessageBoxLetsTheClockTickAndStartUpGoOn) {
  std::filesystem::remove(folder_->Path() / "config/stat.cfg");
  platform::SetMessageSink(nullptr);  // the real, blocking box
  DelayedEnter enter(1600);
  const auto start = std::chrono::steady_clock::now();
  StartProgram();
  const auto held = std::chrono::steady_clock::now() - start;

  EXPECT_TRUE(enter.fired) << "the box was dismissed by the key";
  EXPECT_GE(held, std::chrono::milliseconds(1500)) << "the box blocked until the key";
  EXPECT_GE(browser_state.surf_seconds, 1) << "ticks arrived while the box was open";
  EXPECT_GT(browser_state.idle_count, 0);
  ASSERT_NE(windows.main, nullptr);
  EXPECT_TRUE(windows.main->IsShown()) << "start-up went on after the report";
}

TEST_F(NestedLoopTest, ATickThatArrivesWhileTheWindowsGoTouchesNoneOfThem) {
  StartProgram();
  MainWindow* main = windows.main;
  program_.End();  // the windows go one by one; the main window is deleted last
  // A tick of the surf clock that was already on its way.
  wxTimer clock;
  wxTimerEvent tick(clock);
  main->ProcessWindowEvent(tick);
  PumpEvents();
  EXPECT_TRUE(ProgramEnded());
}

}  // namespace
