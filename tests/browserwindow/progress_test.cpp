// Progress reports as the engine delivers them: the gauge, the main window's
// pointer and the browser window's caption.
#include <gtest/gtest.h>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/BrowserState.h"
#include "browser/core/DevelopmentWindow.h"
#include "browser/mainwindow/MainWindow.h"
#include "platform/ansi.h"
#include "support/controls.h"
#include "support/program_fixture.h"

namespace {

class ProgressTest : public ProgramFixture {};

TEST_F(ProgressTest, CaptionPointerAndGaugeFollowEachReport) {
  struct Row {
    const char* title;
    int32_t progress;
    int32_t progress_max;
    const char* caption;
    int pointer_left;
    int32_t gauge_progress;
  } const rows[] = {
      {"News", 512, 2048, "News 512/2048 (25%)", 105, 512},
      {"News", 0, 0, "News [Done]", 5, 0},
      {"", 12, 100, " 12/100 (12%)", 53, 12},
      {"", 0, 0, " [Done]", 5, 0},
      {"News", -1, 1000, "News -1/1000 (0%)", 5, 0},
      {"News", 5, 0, "News 5/0 (0%)", 5, 0},
      {"News", 300, 200, "News 300/200 (100%)", 405, 200},
      {"News", 50, 100, "News 50/100 (50%)", 205, 50},
      {"News", 100, 100, "News 100/100 (100%)", 405, 100},
      {"News", 1, 3, "News 1/3 (33%)", 137, 1},
      {"News", 0, 100, "News 0/100 (0%)", 5, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caption);
    browser_state.page_title = platform::AnsiToWide(row.title);
    browser_->Progress(row.progress, row.progress_max);
    EXPECT_EQ(windows.browser->Caption(), row.caption);
    EXPECT_EQ(FindPicture(windows.main, "Progress")->Left(), row.pointer_left);
    EXPECT_EQ(FindPicture(windows.main, "Progress")->Bounds().y, 40)
        << "the pointer's top never moves";
    EXPECT_EQ(windows.main->Gauge().Progress(), row.gauge_progress);
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ProgressTest, ANegativeMaximumIsReportedAndChangesNothing) {
  browser_state.page_title = L"News";
  browser_->Progress(50, 100);
  browser_->Progress(10, -5);
  EXPECT_EQ(windows.browser->Caption(), "News 50/100 (50%)");
  EXPECT_EQ(windows.main->Gauge().MaxValue(), 100);
  EXPECT_EQ(windows.main->Gauge().Progress(), 50);
  EXPECT_EQ(FindPicture(windows.main, "Progress")->Left(), 205);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("Exception = Value must be between 1 and 2147483647"),
            std::string::npos)
      << messages_[0];
  EXPECT_EQ(FindControl<wxTextCtrl>(windows.development, "Exeptions")->GetValue(),
            "Value must be between 1 and 2147483647\n");
}

}  // namespace
