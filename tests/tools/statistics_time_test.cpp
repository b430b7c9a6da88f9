// The statistics window, the time window with its two hidden triggers, and the
// hidden picture window, driven through the menus and the real mouse.
#include <atk/atk.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/uiaction.h>

#include <vector>

#include "browser/Program.h"
#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/BrowserState.h"
#include "browser/core/DevelopmentWindow.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/tools/HiddenPictureWindow.h"
#include "browser/tools/StatisticsWindow.h"
#include "browser/tools/TimeWindow.h"
#include "platform/errors.h"
#include "support/controls.h"
#include "support/program_fixture.h"

namespace {

class ToolWindowsTest : public ProgramFixture {
 protected:
  // A left click with the real mouse at the middle of a control (or a point
  // of it), once its window is on screen and in front.
  void ClickOn(wxWindow* control, wxPoint at = wxDefaultPosition) {
    wxWindow* top = wxGetTopLevelParent(control);
    top->Raise();
    ASSERT_TRUE(WaitFor([top] { return top->IsShownOnScreen(); }));
    PumpEvents();
    if (at == wxDefaultPosition) at = wxPoint(control->GetSize().x / 2, control->GetSize().y / 2);
    sim_.MouseMove(control->ClientToScreen(at));
    PumpEvents();
    sim_.MouseClick();
    PumpEvents();
  }

  wxUIActionSimulator sim_;
};

TEST_F(ToolWindowsTest, StatisticsShowTheCountsOfTheLastCommandUntilClosed) {
  EndProgramIfRunning();
  folder_->WriteBytes("config/stat.cfg", {0xf9, 0xff, 0xff, 0xff});  // -7 pages in all runs
  StartProgram();
  StatisticsWindow* statistics = windows.statistics;
  EXPECT_EQ(FindControl<wxStaticText>(statistics, "Pages this run")->GetLabel(), "AntalLabel");
  ASSERT_TRUE(SelectMenuBarItem(windows.main, "Features", "Number of visited pages"));
  EXPECT_TRUE(statistics->IsShown());
  EXPECT_EQ(FindControl<wxStaticText>(statistics, "Pages this run")->GetLabel(), "0");
  EXPECT_EQ(FindControl<wxStaticText>(statistics, "Pages in all runs")->GetLabel(), "-7");

  AddressBox(windows.main)->SetValue("http://127.0.0.1/a");
  windows.main->Go();
  windows.main->Go();
  EXPECT_EQ(FindControl<wxStaticText>(statistics, "Pages this run")->GetLabel(), "0")
      << "the counts do not follow navigation";
  FindMenuItem(windows.main->PopupMenu(), {"Features", "Number of visites pages"})
      ->Click();  // again, while open
  EXPECT_EQ(FindControl<wxStaticText>(statistics, "Pages this run")->GetLabel(), "2");
  EXPECT_EQ(FindControl<wxStaticText>(statistics, "Pages in all runs")->GetLabel(), "-5");

  ClickOn(FindControl<wxButton>(statistics, "Close"));
  EXPECT_TRUE(WaitFor([statistics] { return !statistics->IsShown(); }));
  EXPECT_TRUE(messages_.empty());
}

// Where a text of this label ends, in the font it is shown in.
int TextRight(wxStaticText* label) {
  return label->GetPosition().x + label->GetTextExtent(label->GetLabel()).x;
}

// The objects a relation of that type leads to.
std::vector<AtkObject*> Related(AtkObject* object, AtkRelationType type) {
  std::vector<AtkObject*> targets;
  AtkRelationSet* relations = atk_object_ref_relation_set(object);
  if (AtkRelation* relation = atk_relation_set_get_relation_by_type(relations, type)) {
    GPtrArray* found = atk_relation_get_target(relation);
    for (guint i = 0; i < found->len; ++i) {
      targets.push_back(ATK_OBJECT(g_ptr_array_index(found, i)));
    }
  }
  g_object_unref(relations);
  return targets;
}

// On the accessibility bus each value is labelled by the caption beside it
// and the caption labels the value, so a screen reader reads them in pairs;
// the window's description holds the pairs as last written, which a screen
// reader says as the window opens.
TEST_F(ToolWindowsTest, EachValueIsReadWithItsCaption) {
  const struct {
    wxWindow* window;
    const char* value;
    const char* caption;
  } pairs[] = {
      {windows.statistics, "Pages this run", "Number of visited pages::"},
      {windows.statistics, "Pages in all runs", "Total:"},
      {windows.time, "Surf time", "Executable runtime:"},
      {windows.time, "Time of day", "Time is:"},
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.caption);
    wxStaticText* value = FindControl<wxStaticText>(pair.window, pair.value);
    wxStaticText* caption = FindControl<wxStaticText>(pair.window, pair.caption);
    ASSERT_NE(value, nullptr);
    ASSERT_NE(caption, nullptr);
    AtkObject* value_object = gtk_widget_get_accessible(value->GetHandle());
    AtkObject* caption_object = gtk_widget_get_accessible(caption->GetHandle());
    EXPECT_STREQ(atk_object_get_name(caption_object), pair.caption);
    EXPECT_EQ(Related(value_object, ATK_RELATION_LABELLED_BY),
              std::vector<AtkObject*>{caption_object});
    EXPECT_EQ(Related(caption_object, ATK_RELATION_LABEL_FOR),
              std::vector<AtkObject*>{value_object});
  }

  browser_state.pages_this_run = 3;
  browser_state.total_pages_visited = 17;
  windows.statistics->ShowCounts();
  windows.time->ShowTimes("0 tim. 1 min.2 sec.", "12:34:56");
  const struct {
    wxWindow* window;
    const char* description;
  } described[] = {
      {windows.statistics, "Number of visited pages:: 3, Total: 17"},
      {windows.time, "Executable runtime: 0 tim. 1 min.2 sec., Time is: 12:34:56"},
  };
  for (const auto& row : described) {
    SCOPED_TRACE(row.description);
    EXPECT_STREQ(atk_object_get_description(gtk_widget_get_accessible(row.window->GetHandle())),
                 row.description);
  }
}

TEST_F(ToolWindowsTest, TextsEndBeforeTheValuesBesideThemAndInsideTheirWindows) {
  browser_state.total_pages_visited = INT32_MIN;  // the longest count there is
  windows.statistics->ShowCounts();
  TimeWindow* time = windows.time;
  FindControl<wxStaticText>(time, "Time of day")->SetLabel("23:59:59");
  OnlyControl<wxButton>(time)->SetLabel("Open form11");
  StatisticsWindow* statistics = windows.statistics;
  const struct {
    const char* what;
    int text_right;
    int limit;  // the text must end left of this
  } rows[] = {
      {"run caption", TextRight(FindControl<wxStaticText>(statistics, "Number of visited pages::")),
       FindControl<wxStaticText>(statistics, "Pages this run")->GetPosition().x},
      {"total caption", TextRight(FindControl<wxStaticText>(statistics, "Total:")),
       FindControl<wxStaticText>(statistics, "Pages in all runs")->GetPosition().x},
      {"total", TextRight(FindControl<wxStaticText>(statistics, "Pages in all runs")),
       statistics->GetClientSize().x},
      {"surf clock caption", TextRight(FindControl<wxStaticText>(time, "Executable runtime:")),
       FindControl<wxStaticText>(time, "Surf time")->GetPosition().x},
      {"surf clock design text", TextRight(FindControl<wxStaticText>(time, "Surf time")),
       time->GetClientSize().x},
      {"time of day caption", TextRight(FindControl<wxStaticText>(time, "Time is:")),
       FindControl<wxStaticText>(time, "Time of day")->GetPosition().x},
      // Inside the theme's padding of 3 pixels at either side.
      {"longest button caption", OnlyControl<wxButton>(time)->GetTextExtent("Open form11").x,
       OnlyControl<wxButton>(time)->GetSize().x - 6},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_LT(row.text_right, row.limit);
  }
}

enum class Opens { Nothing, HiddenPicture, Development };

TEST_F(ToolWindowsTest, TheTimeWindowsButtonFollowsTheWholePaneText) {
  const struct {
    const char* pane;
    const char* caption;
    Opens opens;
  } rows[] = {
      {"Brisket", ":o]", Opens::HiddenPicture},
      {"lemon tree sway", "Open form11", Opens::Development},
      {"Brisket\r\n", "Close", Opens::Nothing},
      {"BRISKET", "Close", Opens::Nothing},
      {" Brisket", "Close", Opens::Nothing},
      {"", "Close", Opens::Nothing},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::PrintToString(std::string(row.pane)));
    StartProgram();
    windows.browser->SetSourceText(row.pane);
    ASSERT_TRUE(SelectMenuBarItem(windows.main, "Features", "Time"));
    TimeWindow* time = windows.time;
    EXPECT_EQ(OnlyControl<wxButton>(time)->GetLabel(), row.caption);
    ClickOn(OnlyControl<wxButton>(time));
    EXPECT_TRUE(WaitFor([time] { return !time->IsShown(); }));
    EXPECT_EQ(windows.hidden_picture->IsShown(), row.opens == Opens::HiddenPicture);
    EXPECT_EQ(windows.development->IsShown(), row.opens == Opens::Development);
  }
}

TEST_F(ToolWindowsTest, TheCaptionChangesOnShowOnlyWhileTheButtonReadsThePaneWhenPressed) {
  TimeWindow* time = windows.time;
  windows.browser->SetSourceText("Brisket");
  FindMenuItem(windows.main->PopupMenu(), {"Features", "Time"})->Click();
  EXPECT_EQ(OnlyControl<wxButton>(time)->GetLabel(), ":o]");
  time->Close();  // the title-bar close box tests no trigger
  EXPECT_FALSE(time->IsShown());
  EXPECT_FALSE(windows.hidden_picture->IsShown());

  windows.browser->SetSourceText("");
  FindMenuItem(windows.main->MainMenu(), {"Features", "Time"})->Click();
  EXPECT_EQ(OnlyControl<wxButton>(time)->GetLabel(), ":o]") << "nothing sets the caption back";
  ClickOn(OnlyControl<wxButton>(time));
  EXPECT_TRUE(WaitFor([time] { return !time->IsShown(); }));
  EXPECT_FALSE(windows.hidden_picture->IsShown()) << "the pane no longer holds the trigger";

  FindMenuItem(windows.main->MainMenu(), {"Features", "Time"})->Click();
  windows.browser->SetSourceText("lemon tree sway");  // changed while the window is open
  EXPECT_EQ(OnlyControl<wxButton>(time)->GetLabel(), ":o]");
  ClickOn(OnlyControl<wxButton>(time));
  EXPECT_TRUE(WaitFor([time] { return !time->IsShown(); }));
  EXPECT_TRUE(windows.development->IsShown());
  EXPECT_FALSE(windows.hidden_picture->IsShown());
}

TEST_F(ToolWindowsTest, AClickOnTheHiddenPictureGoesToTheMakersHomePageAndHidesIt) {
  HiddenPictureWindow* hidden = windows.hidden_picture;
  EXPECT_EQ(hidden->GetClientSize(), wxSize(141, 268));
  EXPECT_EQ(FindPicture(hidden, "Picture")->Bounds(), wxRect(0, 0, 141, 268));
  EXPECT_EQ(FindPicture(hidden, "Picture")->Bitmap().GetSize(), wxSize(149, 282))
      << "drawn unscaled and cut";
  EXPECT_EQ(hidden->Surface()->GetToolTipText(), "[Bad boy]");
  windows.browser->SetSourceText("Brisket");
  FindMenuItem(windows.main->MainMenu(), {"Features", "Time"})->Click();
  ClickOn(OnlyControl<wxButton>(windows.time));
  ASSERT_TRUE(WaitFor([hidden] { return hidden->IsShown(); }));

  // A failing Go is reported and leaves the picture where it was.
  browser_->on_navigate = [](const std::wstring&) { throw platform::Exception("engine gone"); };
  ClickOn(hidden->Surface());
  ASSERT_TRUE(WaitFor([this] { return !messages_.empty(); }));
  EXPECT_NE(messages_[0].find("Exception = engine gone"), std::string::npos);
  EXPECT_TRUE(hidden->IsShown());
  EXPECT_EQ(browser_state.pages_this_run, 0);

  browser_->on_navigate = nullptr;
  const size_t history_size = browser_state.history.size();
  ClickOn(hidden->Surface());
  ASSERT_TRUE(WaitFor([hidden] { return !hidden->IsShown(); }));
  EXPECT_EQ(browser_->calls, std::vector<std::string>{"Navigate http://quadrel.example.org/"});
  EXPECT_TRUE(windows.browser->IsShown());
  EXPECT_EQ(browser_state.pages_this_run, 1);
  EXPECT_EQ(browser_state.history.size(), history_size + 1);
  EXPECT_EQ(browser_state.history.back(), kMakerHomePage);
}

}  // namespace
