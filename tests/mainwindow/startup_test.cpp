// The program block's windows: order, captions, places, sizes, borders, and the
// main window's control strip as laid out.
#include <gtest/gtest.h>
#include <wx/app.h>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/browserwindow/SavePaneWindow.h"
#include "browser/core/BrowserState.h"
#include "browser/core/DevelopmentWindow.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/net/DovoWindow.h"
#include "browser/net/SourceFetcherWindow.h"
#include "browser/tools/AboutWindow.h"
#include "browser/tools/BookmarksWindow.h"
#include "browser/tools/HiddenPictureWindow.h"
#include "browser/tools/HistoryWindow.h"
#include "browser/tools/PortraitWindow.h"
#include "browser/tools/StatisticsWindow.h"
#include "browser/tools/TimeWindow.h"
#include "support/controls.h"
#include "support/program_fixture.h"

namespace {

class StartupTest : public ProgramFixture {};

struct WindowRow {
  const char* name;
  platform::Form* form;
  const char* caption;
  wxPoint place;  // wxDefaultPosition: left to the toolkit
  wxSize size;
  bool client;  // size is the client area (else the outer size)
  bool resizable;
  bool titled;
};

TEST_F(StartupTest, CreatesEveryWindowHiddenWithItsCaptionPlaceSizeAndBorder) {
  const WindowRow rows[] = {
      {"main", windows.main, "Kelvorant Beta 1.6", {308, 149}, {440, 92}, true, false, true},
      {"browser", windows.browser, "Wait...", {187, 125}, {796, 478}, false, true, true},
      {"statistics", windows.statistics, "Statistik", {365, 229}, {305, 185}, false, true, true},
      {"time", windows.time, "Tid", {364, 213}, {263, 143}, false, true, true},
      {"history", windows.history, "History", {414, 130}, {313, 297}, true, true, true},
      {"about",
       windows.about,
       "About Kelvorant Beta 1.6",
       {386, 130},
       {354, 164},
       true,
       false,
       true},
      {"source fetcher",
       windows.source_fetcher,
       "Get source code of webpage",
       wxDefaultPosition,
       {474, 70},
       true,
       false,
       true},
      {"portrait", windows.portrait, "Form8", {478, 130}, {189, 172}, true, false, false},
      {"bookmarks", windows.bookmarks, "Bookmarks", {408, 157}, {398, 328}, true, false, true},
      {"hidden picture", windows.hidden_picture, "", {425, 171}, {141, 268}, true, false, false},
      {"development",
       windows.development,
       "Development",
       {227, 103},
       {651, 580},
       false,
       true,
       true},
      {"save pane", windows.save_pane, "Name of file", {324, 179}, {180, 147}, true, false, true},
      {"dOVO", windows.dovo, "dOVO settings", wxDefaultPosition, {280, 261}, true, false, true},
  };
  for (const WindowRow& row : rows) {
    SCOPED_TRACE(row.name);
    platform::Form* form = row.form;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption(), row.caption);
    EXPECT_EQ(form == windows.main, form->IsShown()) << "only the main window is shown at start";
    if (row.place != wxDefaultPosition) {
      EXPECT_EQ(form->GetPosition(), row.place);
    }
    EXPECT_EQ(row.client ? form->GetClientSize() : form->GetSize(), row.size);
    EXPECT_EQ(form->HasFlag(wxRESIZE_BORDER), row.resizable);
    EXPECT_EQ(form->HasFlag(wxCAPTION), row.titled);
  }
  EXPECT_EQ(wxTheApp->GetTopWindow(), windows.main);
}

TEST_F(StartupTest, WindowsAreCreatedInTheProgramBlocksOrder) {
  // Top-level windows are listed in creation order.
  std::vector<wxWindow*> created(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
  EXPECT_EQ(created, WindowsInCreationOrder());
}

TEST_F(StartupTest, MainWindowStripIsLaidOutWithTheAddressBoxFocused) {
  EXPECT_EQ(AddressBox(windows.main)->GetValue(), "http://");
  EXPECT_EQ(AddressBox(windows.main)->GetPosition(), wxPoint(8, 7));
  EXPECT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == AddressBox(windows.main); }));
  EXPECT_FALSE(windows.main->HasFlag(wxMAXIMIZE_BOX));
  EXPECT_TRUE(windows.main->HasFlag(wxMINIMIZE_BOX));

  struct {
    const char* name;
    platform::Picture* picture;
    wxRect bounds;
  } const pictures[] = {
      {"background", FindPicture(windows.main, "Background"), {0, 0, 440, 92}},
      {"back", FindPicture(windows.main, "Back"), {80, 64, 85, 25}},
      {"stop", FindPicture(windows.main, "Stop"), {180, 64, 85, 25}},
      {"forward", FindPicture(windows.main, "Forward"), {280, 64, 85, 25}},
      {"track", FindPicture(windows.main, "Progress track"), {5, 40, 430, 20}},
      {"pointer", FindPicture(windows.main, "Progress"), {5, 40, 30, 20}},
      {"go", FindPicture(windows.main, "Go"), {352, 8, 75, 21}},
  };
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(p.picture->Bounds(), p.bounds);
    EXPECT_TRUE(p.picture->Bitmap().IsOk()) << "a built-in picture shows before any skin";
  }
  // Drawn in creation order: the pointer lies over the track, Go over the background.
  EXPECT_EQ(windows.main->Surface()->PictureAt({10, 45}), FindPicture(windows.main, "Progress"));
  EXPECT_EQ(windows.main->Surface()->PictureAt({100, 45}),
            FindPicture(windows.main, "Progress track"));
  EXPECT_EQ(windows.main->Surface()->PictureAt({360, 10}), FindPicture(windows.main, "Go"));

  EXPECT_EQ(windows.main->Gauge().MaxValue(), 100);
  EXPECT_EQ(windows.main->Gauge().Progress(), 0);
}

TEST_F(StartupTest, CreationSetsTheStateItOwns) {
  EXPECT_EQ(browser_state.history, (std::vector<std::string>{"", ""}))
      << "the first history file holds the terminator alone";
  EXPECT_EQ(browser_state.total_pages_visited, 0);
  EXPECT_EQ(browser_state.pages_this_run, 0);
  EXPECT_FALSE(browser_state.history_cleared);
  EXPECT_EQ(browser_state.page_title, L"");
}

TEST_F(StartupTest, ClosingTheMainWindowHidesTheToolWindowsAndEndsTheProgram) {
  windows.browser->Show();
  windows.history->Show();
  windows.development->Show();  // the development window is not part of the hide list
  PumpEvents();
  // Hides seen while the development window is still up belong to the close
  // sequence; destroying the windows afterwards hides the rest.
  std::vector<std::string> hidden_by_close;
  auto record_hide = [&hidden_by_close, this](platform::Form* form, const char* name) {
    form->Bind(wxEVT_SHOW, [&hidden_by_close, name, this](wxShowEvent& e) {
      e.Skip();
      if (!e.IsShown() && windows.development && windows.development->IsShown())
        hidden_by_close.push_back(name);
    });
  };
  record_hide(windows.browser, "browser");
  record_hide(windows.history, "history");
  EXPECT_TRUE(windows.main->Close());
  EXPECT_EQ(hidden_by_close, (std::vector<std::string>{"browser", "history"}));
  EXPECT_TRUE(ProgramEnded());
  PumpEvents();
  EXPECT_TRUE(wxTopLevelWindows.empty()) << "every window is destroyed";
}

}  // namespace
