// The program block's windows: order, captions, places, sizes, borders, and the
// main window's control strip as laid out.
#include <gtest/gtest.h>
#include <wx/app.h>

#include "browser/browserwindow/Unit1.h"
#include "browser/browserwindow/Unit12.h"
#include "browser/core/BrowserState.h"
#include "browser/core/Unit11.h"
#include "browser/mainwindow/Unit2.h"
#include "browser/net/Unit13.h"
#include "browser/net/Unit7.h"
#include "browser/tools/Unit10.h"
#include "browser/tools/Unit3.h"
#include "browser/tools/Unit4.h"
#include "browser/tools/Unit5.h"
#include "browser/tools/Unit6.h"
#include "browser/tools/Unit8.h"
#include "browser/tools/Unit9.h"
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
      {"Form2", Form2, "Kelvorant Beta 1.6", {308, 149}, {440, 92}, true, false, true},
      {"Form1", Form1, "Wait...", {187, 125}, {796, 478}, false, true, true},
      {"Form3", Form3, "Statistik", {365, 229}, {305, 185}, false, true, true},
      {"Form4", Form4, "Tid", {364, 213}, {263, 143}, false, true, true},
      {"Form5", Form5, "History", {414, 130}, {313, 297}, true, true, true},
      {"Form6", Form6, "About Kelvorant Beta 1.6", {386, 130}, {354, 164}, true, false, true},
      {"Form7",
       Form7,
       "Get source code of webpage",
       wxDefaultPosition,
       {474, 70},
       true,
       false,
       true},
      {"Form8", Form8, "Form8", {478, 130}, {189, 172}, true, false, false},
      {"Form9", Form9, "Bookmarks", {408, 157}, {398, 328}, true, false, true},
      {"Form10", Form10, "", {425, 171}, {141, 268}, true, false, false},
      {"Form11", Form11, "Development", {227, 103}, {651, 580}, false, true, true},
      {"Form12", Form12, "Name of file", {324, 179}, {180, 147}, true, false, true},
      {"Form13", Form13, "dOVO settings", wxDefaultPosition, {280, 261}, true, false, true},
  };
  for (const WindowRow& row : rows) {
    SCOPED_TRACE(row.name);
    platform::Form* form = row.form;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption(), row.caption);
    EXPECT_EQ(form == Form2, form->IsShown()) << "only the main window is shown at start";
    if (row.place != wxDefaultPosition) {
      EXPECT_EQ(form->GetPosition(), row.place);
    }
    EXPECT_EQ(row.client ? form->GetClientSize() : form->GetSize(), row.size);
    EXPECT_EQ(form->HasFlag(wxRESIZE_BORDER), row.resizable);
    EXPECT_EQ(form->HasFlag(wxCAPTION), row.titled);
  }
  EXPECT_EQ(wxTheApp->GetTopWindow(), Form2);
}

TEST_F(StartupTest, WindowsAreCreatedInTheProgramBlocksOrder) {
  // Top-level windows are listed in creation order.
  std::vector<wxWindow*> created(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
  const std::vector<wxWindow*> expected = {Form2, Form1, Form3,  Form4,  Form5,  Form6, Form7,
                                           Form8, Form9, Form10, Form11, Form12, Form13};
  EXPECT_EQ(created, expected);
}

TEST_F(StartupTest, MainWindowStripIsLaidOutWithTheAddressBoxFocused) {
  EXPECT_EQ(Form2->Edit1->GetValue(), "http://");
  EXPECT_EQ(Form2->Edit1->GetPosition(), wxPoint(8, 7));
  EXPECT_TRUE(WaitFor([] { return wxWindow::FindFocus() == Form2->Edit1; }));
  EXPECT_FALSE(Form2->HasFlag(wxMAXIMIZE_BOX));
  EXPECT_TRUE(Form2->HasFlag(wxMINIMIZE_BOX));

  struct {
    const char* name;
    platform::Picture* picture;
    wxRect bounds;
  } const pictures[] = {
      {"Image1", Form2->Image1, {0, 0, 440, 92}},
      {"Button2", Form2->Button2, {80, 64, 85, 25}},
      {"Button4", Form2->Button4, {180, 64, 85, 25}},
      {"Button3", Form2->Button3, {280, 64, 85, 25}},
      {"Image2", Form2->Image2, {5, 40, 430, 20}},
      {"Image3", Form2->Image3, {5, 40, 30, 20}},
      {"Button1", Form2->Button1, {352, 8, 75, 21}},
  };
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(p.picture->Bounds(), p.bounds);
    EXPECT_TRUE(p.picture->Bitmap().IsOk()) << "a built-in picture shows before any skin";
  }
  // Drawn in creation order: the pointer lies over the track, Go over the background.
  EXPECT_EQ(Form2->Surface()->PictureAt({10, 45}), Form2->Image3);
  EXPECT_EQ(Form2->Surface()->PictureAt({100, 45}), Form2->Image2);
  EXPECT_EQ(Form2->Surface()->PictureAt({360, 10}), Form2->Button1);

  EXPECT_EQ(Form2->Gauge1.MaxValue(), 100);
  EXPECT_EQ(Form2->Gauge1.Progress(), 0);
}

TEST_F(StartupTest, CreationSetsTheStateItOwns) {
  EXPECT_EQ(BrowserState.History, (std::vector<std::string>{"", ""}))
      << "the first history file holds the terminator alone";
  EXPECT_EQ(BrowserState.TotalPagesVisited, 0);
  EXPECT_EQ(BrowserState.PagesThisRun, 0);
  EXPECT_FALSE(BrowserState.HistoryCleared);
  EXPECT_EQ(BrowserState.PageTitle, "");
}

TEST_F(StartupTest, ClosingTheMainWindowHidesTheToolWindowsAndEndsTheProgram) {
  Form1->Show();
  Form5->Show();
  Form11->Show();  // the development window is not part of the hide list
  PumpEvents();
  // Hides seen while the development window is still up belong to the close
  // sequence; destroying the windows afterwards hides the rest.
  std::vector<std::string> hidden_by_close;
  auto record_hide = [&hidden_by_close](platform::Form* form, const char* name) {
    form->Bind(wxEVT_SHOW, [&hidden_by_close, name](wxShowEvent& e) {
      e.Skip();
      if (!e.IsShown() && Form11 && Form11->IsShown()) hidden_by_close.push_back(name);
    });
  };
  record_hide(Form1, "Form1");
  record_hide(Form5, "Form5");
  EXPECT_TRUE(Form2->Close());
  EXPECT_EQ(hidden_by_close, (std::vector<std::string>{"Form1", "Form5"}));
  EXPECT_TRUE(ProgramEnded());
  PumpEvents();
  EXPECT_TRUE(wxTopLevelWindows.empty()) << "every window is destroyed";
}

}  // namespace
