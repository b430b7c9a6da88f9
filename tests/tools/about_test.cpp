// The about window and the portrait window with the real mouse and keyboard:
// the two links and their press feedback, the ":]" button that Enter presses,
// and the hidden double-click sequence.
#include <atk/atk.h>
#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/BrowserState.h"
#include "browser/core/DevelopmentWindow.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/tools/AboutWindow.h"
#include "browser/tools/PortraitWindow.h"
#include "platform/ansi.h"
#include "support/controls.h"
#include "support/program_fixture.h"

namespace {

// Opens the about window through the menu before each test and offers two kinds of coordinates:
// At, Middle and Blank give screen points for the mouse, InWindow gives client points for
// comparing positions. Controls are looked up by their text at each call.
class AboutTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    about_ = windows.about;
    // A fatal failure here makes gtest skip the test's body, so the tests can rely on about_ being
    // on the screen.
    ASSERT_TRUE(SelectMenuBarItem(windows.main, "About", "About Kelvorant beta 1.6"));
    ASSERT_TRUE(WaitFor([this] { return about_->IsShownOnScreen(); }));
    PumpEvents();
  }
  // Screen point of a place in the about window's client area.
  wxPoint At(const wxPoint& client) { return about_->Surface()->ClientToScreen(client); }
  // Where a control lies in the about window's client area.
  wxPoint InWindow(wxWindow* control) {
    // Going through screen coordinates gives the same result whatever the control's direct parent
    // is.
    return about_->Surface()->ScreenToClient(control->GetScreenPosition());
  }
  wxPoint Middle(wxWindow* control) {
    return control->GetScreenRect().GetPosition() + control->GetSize() / 2;
  }
  void MoveTo(const wxPoint& screen) {
    sim_.MouseMove(screen);
    // Lets the handlers for the pointer entering or leaving a control run before the next step
    // looks at them.
    PumpEvents();
  }
  void DoubleClickAt(const wxPoint& screen) {
    // The simulator clicks where the pointer is, so the move has to come first.
    MoveTo(screen);
    sim_.MouseDblClick();
    PumpEvents();
  }
  // A point of the window that no control or picture covers.
  wxPoint Blank() { return At(wxPoint(340, 20)); }

  wxStaticText* Text(const std::string& text) { return FindControl<wxStaticText>(about_, text); }
  wxStaticText* ProductLink() { return Text("Kelvorant Beta 1.6"); }
  wxStaticText* MailLink() { return Text("varek@example.org"); }
  wxButton* PortraitButton() { return FindControl<wxButton>(about_, ":]"); }

  AboutWindow* about_ = nullptr;
  wxUIActionSimulator sim_;
};

TEST_F(AboutTest, TheTextsFitTheirPlaces) {
  // The extent of the text is measured, not the size of the control, so a label too wide for its
  // place is noticed even if the control itself keeps its size.
  const wxSize name = ProductLink()->GetTextExtent(ProductLink()->GetLabel());
  EXPECT_LE(name.x, 166) << "the product name's box";
  EXPECT_LE(name.y, 25);
  const int frame_right = FindPicture(about_, "Frame")->Bounds().GetRight();
  for (wxStaticText* line :
       {Text("Made by Varek Quadrel"), MailLink(), Text("Started 23/2 2001")}) {
    SCOPED_TRACE(line->GetLabel());
    // The left edge plus the text's width gives the right end: a text 100 wide starting at x 150
    // ends at 250, which has to lie left of the frame's edge.
    EXPECT_LT(InWindow(line).x + line->GetTextExtent(line->GetLabel()).x, frame_right);
  }
}

TEST_F(AboutTest, EnterOrSpaceRightAfterOpeningGrowsTheWindowAndShowsThePortrait) {
  // Keys go to whatever has the focus, so Enter must wait until the button has it.
  ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == PortraitButton(); }))
      << "the hidden button takes the focus when the window opens";
  EXPECT_EQ(about_->GetClientSize(), wxSize(354, 164));
  // The client area is 164 high, so a button starting at 164 or lower is out of sight although it
  // holds the focus.
  EXPECT_GE(PortraitButton()->GetPosition().y, 164) << "below the visible area";
  EXPECT_EQ(FindPicture(about_, "Mascot")->Bitmap().GetSize(), wxSize(100, 100));

  sim_.Char(WXK_RETURN);
  PortraitWindow* portrait = windows.portrait;
  ASSERT_TRUE(WaitFor([portrait] { return portrait->IsShown(); }));
  // The press adds 15 to the height, from 164 to 179, and leaves the width alone.
  EXPECT_EQ(about_->GetClientSize(), wxSize(354, 179));
  EXPECT_EQ(portrait->GetPosition(), wxPoint(478, 130));
  EXPECT_EQ(portrait->GetClientSize(), wxSize(189, 172));
  // The picture is larger than the 189 by 172 client area: 11 columns and 28 rows do not fit.
  EXPECT_EQ(FindPicture(portrait, "Portrait")->Bitmap().GetSize(), wxSize(200, 200))
      << "drawn unscaled and cut";
  EXPECT_EQ(portrait->Surface()->GetToolTipText(), "HA HA! Thats me! (not really)");

  // Hidden again so that the wait after the space key proves a second opening; with the portrait
  // still shown it would pass at once.
  portrait->Hide();
  about_->Raise();
  ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == PortraitButton(); }));
  sim_.Char(' ');
  ASSERT_TRUE(WaitFor([portrait] { return portrait->IsShown(); }));
  // The second press must not add another 15: the height is set to 179, not increased by a step.
  EXPECT_EQ(about_->GetClientSize(), wxSize(354, 179)) << "the height stays";
}

// Walks the focus once round its circle of three, from the button to the product name, the e-mail
// address and back, then uses the number of tabs from the button to choose a link and follows it
// with Enter.
TEST_F(AboutTest, TabReachesBothLinksAndEnterOnEachDoesWhatItsClickDoes) {
  auto focused_name = [] {
    wxWindow* focus = wxWindow::FindFocus();
    // With no focus at all the name is empty, so the comparison fails instead of dereferencing
    // null.
    return focus != nullptr ? focus->GetName() : wxString();
  };
  ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == PortraitButton(); }));
  sim_.Char(WXK_TAB);
  PumpEvents();
  EXPECT_EQ(focused_name(), "Kelvorant Beta 1.6");
  EXPECT_TRUE(ProductLink()->GetFont().GetUnderlined()) << "the focus mark";
  sim_.Char(WXK_TAB);
  PumpEvents();
  EXPECT_EQ(focused_name(), "varek@example.org");
  EXPECT_FALSE(ProductLink()->GetFont().GetUnderlined());
  EXPECT_TRUE(MailLink()->GetFont().GetUnderlined());
  sim_.Char(WXK_TAB);
  PumpEvents();
  EXPECT_EQ(wxWindow::FindFocus(), PortraitButton()) << "and round again";
  EXPECT_FALSE(MailLink()->GetFont().GetUnderlined());

  const struct {
    int tabs;
    const char* goes_to;
    bool browser_shown;
  } rows[] = {
      {1, "http://kelvorant.example.org/", true},
      {2, "mailto:varek@example.org", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.goes_to);
    // Hidden for each row, so that a browser window seen afterwards was shown by this row's link.
    windows.browser->Hide();
    about_->Raise();
    // The tab counts start at the button, so the focus has to be back there before the first tab.
    ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == PortraitButton(); }));
    browser_->calls.clear();
    const int32_t pages = browser_state.pages_this_run;
    for (int i = 0; i < row.tabs; ++i) sim_.Char(WXK_TAB);
    sim_.Char(WXK_RETURN);
    PumpEvents();
    EXPECT_EQ(browser_->calls, std::vector<std::string>{std::string("Navigate ") + row.goes_to});
    // The mail address counts as a page and enters the history like the home page, although it
    // does not bring up the browser window.
    EXPECT_EQ(browser_state.pages_this_run, pages + 1);
    EXPECT_EQ(browser_state.history.back(), row.goes_to);
    EXPECT_EQ(windows.browser->IsShown(), row.browser_shown);
    EXPECT_TRUE(about_->IsShown());
    EXPECT_FALSE(windows.portrait->IsShown()) << "Enter went to the link, not to \":]\"";
  }
  EXPECT_TRUE(messages_.empty());
}

// The accessible objects of a role below object, in the order a reader walks
// them.
void CollectByRole(AtkObject* object, AtkRole role, std::vector<AtkObject*>& found) {
  // Walks depth first and records a child before its descendants. The found pointers are borrowed:
  // each reference taken here is given back, so they hold as long as the widgets live.
  for (gint i = 0; i < atk_object_get_n_accessible_children(object); ++i) {
    AtkObject* child = atk_object_ref_accessible_child(object, i);
    // A child may be gone by the time it is asked for; it is passed over.
    if (child == nullptr) continue;
    if (atk_object_get_role(child) == role) found.push_back(child);
    CollectByRole(child, role, found);
    g_object_unref(child);  // the widgets keep their objects
  }
}

// A screen reader finds both links in the window's tree and invokes their
// action: each does what its click does, from the event loop.
TEST_F(AboutTest, AScreenReaderFollowsEachLinkByItsAction) {
  std::vector<AtkObject*> links;
  CollectByRole(gtk_widget_get_accessible(about_->GetHandle()), ATK_ROLE_LINK, links);
  // Fatal, because the loop below uses the same index for links and rows. It also fixes the order:
  // the product name first, then the mail address.
  ASSERT_EQ(links.size(), 2u);
  const struct {
    const char* name;
    const char* goes_to;
    bool browser_shown;
  } rows[] = {
      {"Kelvorant Beta 1.6", "http://kelvorant.example.org/", true},
      {"varek@example.org", "mailto:varek@example.org", false},
  };
  for (size_t i = 0; i < links.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    AtkObject* link = links[i];
    EXPECT_STREQ(atk_object_get_name(link), rows[i].name);
    ASSERT_TRUE(ATK_IS_ACTION(link));
    ASSERT_EQ(atk_action_get_n_actions(ATK_ACTION(link)), 1);
    EXPECT_STREQ(atk_action_get_name(ATK_ACTION(link), 0), "jump");
    windows.browser->Hide();
    browser_->calls.clear();
    const int32_t pages = browser_state.pages_this_run;
    // The result says that the action was accepted, not that the page was opened.
    ASSERT_TRUE(atk_action_do_action(ATK_ACTION(link), 0));
    // No events have been handled since the action, so a call recorded by now would have been made
    // directly from within it.
    EXPECT_TRUE(browser_->calls.empty()) << "not inside the bus's call";
    // Pumping the events lets the queued jump run.
    ASSERT_TRUE(WaitFor([this] { return !browser_->calls.empty(); }));
    EXPECT_EQ(browser_->calls,
              std::vector<std::string>{std::string("Navigate ") + rows[i].goes_to});
    EXPECT_EQ(browser_state.pages_this_run, pages + 1);
    EXPECT_EQ(browser_state.history.back(), rows[i].goes_to);
    EXPECT_EQ(windows.browser->IsShown(), rows[i].browser_shown);
    EXPECT_TRUE(about_->IsShown());
  }

  // A link out of sight is not followed.
  about_->Hide();
  ASSERT_TRUE(WaitFor([this] { return !about_->IsShownOnScreen(); }));
  browser_->calls.clear();
  EXPECT_FALSE(atk_action_do_action(ATK_ACTION(links[0]), 0));
  // An accepted action takes effect from the event loop, so without this pump the empty list below
  // would prove nothing.
  PumpEvents();
  EXPECT_TRUE(browser_->calls.empty());
  EXPECT_TRUE(messages_.empty());
}

// Checks the tooltips and the hand cursor, then plays each gesture on a link and compares four
// traces with the values from before it: the navigation calls, the page count, the history and the
// link's position.
TEST_F(AboutTest, LinksMoveWhileTheLeftButtonHoldsThemAndGoOncePerClick) {
  enum Gesture { Click, DoubleClick, ReleaseOutside, RightClick };
  const struct {
    const char* what;
    const char* link;
    Gesture gesture;
    const char* goes_to;  // nullptr: nothing is opened
    bool browser_shown;
  } rows[] = {
      {"product name, click", "Kelvorant Beta 1.6", Click, "http://kelvorant.example.org/", true},
      {"product name, double-click", "Kelvorant Beta 1.6", DoubleClick,
       "http://kelvorant.example.org/", true},
      {"product name, released outside", "Kelvorant Beta 1.6", ReleaseOutside, nullptr, false},
      {"product name, right button", "Kelvorant Beta 1.6", RightClick, nullptr, false},
      {"e-mail, click", "varek@example.org", Click, "mailto:varek@example.org", false},
      {"e-mail, double-click", "varek@example.org", DoubleClick, "mailto:varek@example.org", false},
      {"e-mail, right button", "varek@example.org", RightClick, nullptr, false},
  };
  EXPECT_EQ(ProductLink()->GetToolTipText(), platform::ToWx("G\xe5 till Kelvorants hemsida!"));
  EXPECT_EQ(MailLink()->GetToolTipText(), "Maila mig!");
  auto pointer = [this] {
    const wxCursor& cursor = about_->Surface()->GetCursor();
    // With no cursor set this gives a value that is not the hand, so the check over the blank spot
    // also passes then.
    return cursor.IsOk() ? gdk_cursor_get_cursor_type(cursor.GetCursor()) : GDK_LAST_CURSOR;
  };
  for (wxStaticText* link : {ProductLink(), MailLink()}) {
    MoveTo(Middle(link));
    EXPECT_EQ(pointer(), GDK_HAND2) << "a hand over " << link->GetLabel();
    MoveTo(Blank());
    EXPECT_NE(pointer(), GDK_HAND2) << "and only there";
  }
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    windows.browser->Hide();
    about_->Raise();
    PumpEvents();
    browser_->calls.clear();
    // Pages and history grow from row to row, so each row is measured against its own starting
    // values.
    const int32_t pages = browser_state.pages_this_run;
    const size_t history_size = browser_state.history.size();
    wxStaticText* link = Text(row.link);
    // The resting place, taken before the press, is what the shifted and the restored positions
    // are compared with.
    const wxPoint rest = InWindow(link);
    // A click elsewhere first, so no press of an earlier row makes a double-click.
    MoveTo(Blank());
    sim_.MouseClick();
    MoveTo(Middle(link));

    switch (row.gesture) {
      case Click:
      case ReleaseOutside:
        sim_.MouseDown();
        PumpEvents();
        // The press moves the link one pixel right and down, so the product name goes from (150,
        // 16) to (151, 17) until the release.
        EXPECT_EQ(InWindow(link), rest + wxPoint(1, 1)) << "held down";
        // The press is the same as for a click; leaving the link before the release is what
        // cancels the jump.
        if (row.gesture == ReleaseOutside) MoveTo(Blank());
        sim_.MouseUp();
        break;
      case DoubleClick:
        // Two clicks in quick succession, for which the row still expects a single navigation.
        sim_.MouseDblClick();
        break;
      case RightClick:
        sim_.MouseDown(wxMOUSE_BTN_RIGHT);
        PumpEvents();
        EXPECT_EQ(InWindow(link), rest) << "only the left button presses";
        sim_.MouseUp(wxMOUSE_BTN_RIGHT);
        break;
    }
    PumpEvents();
    if (row.goes_to) {
      ASSERT_TRUE(WaitFor([this] { return !browser_->calls.empty(); }));
    }
    // Gives an unwanted second navigation time to arrive before the calls are compared.
    PumpEvents();
    EXPECT_EQ(InWindow(link), rest) << "back in place";
    const std::vector<std::string> expected =
        row.goes_to ? std::vector<std::string>{std::string("Navigate ") + row.goes_to}
                    : std::vector<std::string>{};
    EXPECT_EQ(browser_->calls, expected);
    // One number serves both counts: a followed link adds one page and one history entry, any
    // other gesture adds none.
    const int opened = row.goes_to ? 1 : 0;
    EXPECT_EQ(browser_state.pages_this_run, pages + opened);
    ASSERT_EQ(browser_state.history.size(), history_size + opened);
    if (row.goes_to) {
      EXPECT_EQ(browser_state.history.back(), row.goes_to);
      // The followed address also appears in the main window's address box, the mail address
      // included.
      EXPECT_EQ(AddressBox(windows.main)->GetValue(), row.goes_to);
    }
    EXPECT_EQ(windows.browser->IsShown(), row.browser_shown);
    EXPECT_TRUE(about_->IsShown());
    EXPECT_TRUE(messages_.empty());
  }
}

// Plays the hidden sequence twice with the real mouse, once ending on the mascot and once on the
// product name. The order of date, credit and frame matters, since the date clears the other two
// and the credit clears the frame.
TEST_F(AboutTest, DateCreditAndFrameDoubleClickedArmTheMascotAndTheProductName) {
  const wxPoint frame_inside = At(wxPoint(320, 128));  // in the frame, beside its lines
  DoubleClickAt(Middle(Text("Started 23/2 2001")));
  DoubleClickAt(Middle(Text("Made by Varek Quadrel")));
  DoubleClickAt(frame_inside);
  DoubleClickAt(At(wxPoint(60, 60)));  // the mascot
  // Revealing raises the client height from 164 to 256, enough to bring the button into view.
  ASSERT_TRUE(WaitFor([this] { return about_->GetClientSize().y == 256; }));
  EXPECT_LE(PortraitButton()->GetRect().GetBottom(), 256) << "the button comes into view";
  EXPECT_EQ(browser_->calls, std::vector<std::string>{});

  MoveTo(Middle(PortraitButton()));
  sim_.MouseClick();
  ASSERT_TRUE(WaitFor([this] { return windows.portrait->IsShown(); }));
  // Here the same button makes the window lower, from 256 to 179, where it grows from 164 when
  // pressed unseen.
  EXPECT_EQ(about_->GetClientSize().y, 179);

  // Armed again, the product name raises the artificial error instead (its
  // first click still goes to the home page once).
  about_->Raise();
  // The reveal disarmed the sequence, so all three places are needed again.
  DoubleClickAt(Middle(Text("Started 23/2 2001")));
  DoubleClickAt(Middle(Text("Made by Varek Quadrel")));
  DoubleClickAt(frame_inside);
  DoubleClickAt(Middle(ProductLink()));
  ASSERT_TRUE(WaitFor([this] { return !messages_.empty(); }));
  // Only the end of the message is compared; what comes before the exception's text is left open.
  const std::string expected_end = std::string("Exception = ") + kArtificialErrorText;
  // Fatal, because with a shorter message the subtraction below would wrap round and substr would
  // throw.
  ASSERT_GE(messages_[0].size(), expected_end.size());
  EXPECT_EQ(messages_[0].substr(messages_[0].size() - expected_end.size()), expected_end);
  // Searching backwards from position 0 can match at the start alone, so a result of 0 means that
  // the log begins with this text.
  EXPECT_EQ(platform::FromWx(FindControl<wxTextCtrl>(windows.development, "Exeptions")->GetValue())
                .rfind("HA HA HA!", 0),
            0u)
      << "and logged";
  // The calls were not cleared in this test, so this covers both sequences: the one navigation
  // comes from the first click on the product name.
  EXPECT_EQ(browser_->calls, std::vector<std::string>{"Navigate http://kelvorant.example.org/"});
  // The error is raised during a double-click on the link, and must not leave it in its pressed
  // position.
  EXPECT_EQ(InWindow(ProductLink()), wxPoint(150, 16)) << "the link is back in place";
}

}  // namespace
