// The browser window's own controls: the centred row, the address boxes acting
// on Enter pressed, the header's picture buttons, and the skin read at show.
#include "support/controls.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/uiaction.h>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/BrowserState.h"
#include "browser/mainwindow/MainWindow.h"
#include "support/program_fixture.h"

namespace {

// These tests work the browser window's controls and read the effect from browser_->calls, the
// main window's address box and messages_. Where focus or the mouse position matters, they
// simulate real input, which needs the window on screen; elsewhere they hand an event straight to
// the control. The interface level decides what can be reached: level 1 shows the row of buttons
// with its address box (index 0), level 2 the header with its pictures and box (index 1).
class ControlsTest : public ProgramFixture {};

TEST_F(ControlsTest, TheRowIsCentredOnEveryResize) {
  // The row moves as one block whose left edge is half the client width less 279, halves dropped:
  // 788 and 789 both give 394 - 279 = 115. A client too narrow for it is not a special case: 500
  // gives 250 - 279 = -29, and "<<" is partly cut off.
  const struct {
    int client_width;
    int back, stop, forward, box, bookmark;
  } rows[] = {
      {788, 115, 201, 287, 432, 662},
      {789, 115, 201, 287, 432, 662},
      {500, -29, 57, 143, 288, 518},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.client_width);
    windows.browser->SetClientSize(row.client_width, 400);
    PumpEvents();
    // The desktop may refuse a size, and the expected positions hold for exactly this width.
    ASSERT_EQ(windows.browser->GetClientSize().x, row.client_width);
    EXPECT_EQ(FindControl<wxButton>(windows.browser, "<<")->GetPosition(), wxPoint(row.back, 16));
    EXPECT_EQ(FindControl<wxButton>(windows.browser, "X")->GetPosition(), wxPoint(row.stop, 16));
    EXPECT_EQ(FindControl<wxButton>(windows.browser, ">>")->GetPosition(),
              wxPoint(row.forward, 16));
    EXPECT_EQ(AddressBox(windows.browser)->GetPosition(), wxPoint(row.box, 16));
    EXPECT_EQ(FindControl<wxButton>(windows.browser, "Bookmark")->GetPosition(),
              wxPoint(row.bookmark, 16));
    EXPECT_EQ(AddressBox(windows.browser, 1)->GetPosition(), wxPoint(440, 32))
        << "the header's box stays";
    // The header's pictures keep their places too; only the row follows the width.
    EXPECT_EQ(FindPicture(windows.browser, "Back")->Bounds().GetPosition(), wxPoint(24, 30));
  }
}

TEST_F(ControlsTest, EnterPressedInEitherAddressBoxGoesWithItsText) {
  windows.browser->Show();
  FindMenuItem(windows.main->PopupMenu(), {"\xf6ka interface"})
      ->Click();  // level 2: the header's box shows
  FindMenuItem(windows.main->PopupMenu(), {"Minska interface"})->Click();
  FindMenuItem(windows.main->PopupMenu(), {"\xf6ka interface"})->Click();
  // The header's box comes first because the menu clicks above end on level 2. The row's box needs
  // level 1 before it can take the focus, hence the click inside the loop.
  for (wxTextCtrl* box : {AddressBox(windows.browser, 1), AddressBox(windows.browser)}) {
    if (box == AddressBox(windows.browser))
      FindMenuItem(windows.main->PopupMenu(), {"Minska interface"})
          ->Click();  // level 1: the row shows
    browser_->calls.clear();
    FocusForTyping(box);
    wxUIActionSimulator sim;
    sim.Text("127.0.0.1/typed");
    sim.KeyDown(WXK_RETURN);
    PumpEvents();
    EXPECT_EQ(browser_->calls, std::vector<std::string>{"Navigate 127.0.0.1/typed"})
        << "the box acts on the key going down";
    sim.KeyUp(WXK_RETURN);
    PumpEvents();
    browser_->FinishDownload(L"http://127.0.0.1/typed", L"Typed");
    EXPECT_EQ(AddressBox(windows.main)->GetValue(), "http://127.0.0.1/typed");
    EXPECT_EQ(box->GetValue(), "127.0.0.1/typed") << "the box keeps the text as typed";
    box->Clear();
  }
}

TEST_F(ControlsTest, AnEmptyRowBoxEmptiesTheAddressBoxAndGoesWithIt) {
  windows.browser->Show();
  AddressBox(windows.main)->SetValue("http://127.0.0.1/old");
  // The event goes straight to the box's handler, so the row need not be on view. The box is still
  // empty, and its empty text replaces the old address before the command runs and finds nothing
  // to go to.
  wxKeyEvent enter(wxEVT_KEY_DOWN);
  enter.m_keyCode = WXK_RETURN;
  AddressBox(windows.browser)->GetEventHandler()->SafelyProcessEvent(enter);
  EXPECT_EQ(AddressBox(windows.main)->GetValue(), "");
  EXPECT_EQ(messages_, std::vector<std::string>{"No webpage to go to!"});
}

TEST_F(ControlsTest, HeaderAndRowButtonsRunTheMainWindowsCommands) {
  windows.browser->Show();
  // The simulated mouse acts on the real screen, so the window must have appeared there before the
  // first click.
  ASSERT_TRUE(WaitFor([this] { return windows.browser->IsShownOnScreen(); }));
  ASSERT_TRUE(FindPicture(windows.browser, "Header")->Visible())
      << "level 2 from the installed settings";
  wxUIActionSimulator sim;
  for (platform::Picture* button :
       {FindPicture(windows.browser, "Back"), FindPicture(windows.browser, "Stop"),
        FindPicture(windows.browser, "Forward"), FindPicture(windows.browser, "Refresh")}) {
    // A picture is drawn on the surface and is no window of its own, so its bounds are surface
    // coordinates and its centre is turned into screen coordinates for the mouse.
    const wxRect r = button->Bounds();
    sim.MouseMove(windows.browser->Surface()->ClientToScreen(r.GetPosition() + r.GetSize() / 2));
    PumpEvents();
    sim.MouseClick();
    PumpEvents();
  }
  EXPECT_EQ(browser_->calls, (std::vector<std::string>{"GoBack", "Stop", "GoForward", "Refresh"}));

  browser_->calls.clear();
  // Level 2 does not show the row, so the mouse cannot reach these buttons. Each gets a click
  // event carrying its own id and object, as a real press would send.
  for (wxButton* button :
       {FindControl<wxButton>(windows.browser, "<<"), FindControl<wxButton>(windows.browser, "X"),
        FindControl<wxButton>(windows.browser, ">>")}) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->SafelyProcessEvent(click);
  }
  EXPECT_EQ(browser_->calls, (std::vector<std::string>{"GoBack", "Stop", "GoForward"}));
}

TEST_F(ControlsTest, ShowingTheWindowReadsItsSkinAfreshButNotWhileItIsShown) {
  windows.browser->Show();
  EXPECT_EQ(FindPicture(windows.browser, "Header")->Bitmap().GetWidth(), 440);
  wxImage small(16, 8);
  // The new picture takes the old one's name while the window is open. The two Show calls that
  // follow then differ only in whether the window was hidden before.
  ASSERT_TRUE(small.SaveFile((folder_->Path() / "imgs/big-bgimg.bmp").string(), wxBITMAP_TYPE_BMP));
  windows.browser->Show();
  EXPECT_EQ(FindPicture(windows.browser, "Header")->Bitmap().GetWidth(), 440)
      << "already shown: nothing is loaded";
  windows.browser->Close();
  windows.browser->Show();
  EXPECT_EQ(FindPicture(windows.browser, "Header")->Bitmap().GetWidth(), 16);
}

TEST_F(ControlsTest, AMissingHeaderPictureEndsTheLoadsButNotTheCommandThatShowed) {
  // Two pictures are missing but one report is expected: the first failure, f-but.bmp, ends the
  // loading before r-but.bmp is tried.
  std::filesystem::remove(folder_->Path() / "imgs/f-but.bmp");
  std::filesystem::remove(folder_->Path() / "imgs/r-but.bmp");
  ASSERT_TRUE(SelectMenuBarItem(windows.main, "File", "Show the webbrowser"));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("Exception = Cannot open file imgs\\f-but.bmp"), std::string::npos);
  EXPECT_TRUE(windows.browser->IsShown());
  EXPECT_EQ(windows.browser->Caption(), "") << "the command goes on after the report";

  // Go shows the hidden window the same way, and still loads and counts.
  windows.browser->Close();
  // The pictures are still missing, so showing the window again adds a second report, and Go must
  // still navigate and count the page once.
  AddressBox(windows.main)->SetValue("http://127.0.0.1/page");
  windows.main->Go();
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_TRUE(windows.browser->IsShown());
  EXPECT_EQ(browser_->calls, (std::vector<std::string>{"Navigate http://127.0.0.1/page"}));
  EXPECT_EQ(browser_state.pages_this_run, 1);
  EXPECT_EQ(browser_state.history.back(), "http://127.0.0.1/page");
}

}  // namespace

// Tab goes through the controls a mouse can press, in the order they stand:
// the row (level 1) left to right, or the header's buttons and its box (level
// 2), and the page. A picture button the page covers is passed over.
TEST_F(ControlsTest, TabVisitsTheShownControlsInTheirOrder) {
  windows.browser->Show();
  ASSERT_TRUE(WaitFor([this] { return windows.browser->IsShownOnScreen(); }));
  // Where the keyboard is: a control, or the surface with the picture button
  // it holds the focus for.
  using Stop = std::pair<wxWindow*, platform::Picture*>;
  platform::GraphicSurface* surface = windows.browser->Surface();
  // Returns the starting stop and one more after each Tab, so 6 steps give 7 stops. Events are
  // pumped after each key because the focus has to move before it is read.
  auto visits = [surface](wxWindow* first, size_t steps) {
    FocusForTyping(first);
    std::vector<Stop> order{{wxWindow::FindFocus(), surface->FocusedPicture()}};
    wxUIActionSimulator sim;
    for (size_t i = 0; i < steps; ++i) {
      sim.Char(WXK_TAB);
      PumpEvents();
      order.emplace_back(wxWindow::FindFocus(), surface->FocusedPicture());
    }
    return order;
  };
  wxWindow* page = browser_->Window();
  // A plain control must come with no focused picture, so a picture that held on to the focus
  // after Tab left it would fail the comparison.
  const auto control = [](wxWindow* window) { return Stop{window, nullptr}; };
  const auto button = [&](const char* name) {
    return Stop{surface, FindPicture(windows.browser, name)};
  };

  // The popup's level command leaves the refresh picture shown, under the page.
  FindMenuItem(windows.main->PopupMenu(), {"Minska interface"})->Click();  // level 1
  // Without a visible refresh picture under the page, the first round would not show that Tab
  // passes over a covered one.
  ASSERT_TRUE(FindPicture(windows.browser, "Refresh")->Visible());
  wxButton* back = FindControl<wxButton>(windows.browser, "<<");
  EXPECT_EQ(visits(back, 6),
            (std::vector<Stop>{control(back), control(FindControl<wxButton>(windows.browser, "X")),
                               control(FindControl<wxButton>(windows.browser, ">>")),
                               control(AddressBox(windows.browser)),
                               control(FindControl<wxButton>(windows.browser, "Bookmark")),
                               control(page), control(back)}));

  FindMenuItem(windows.main->PopupMenu(), {"\xf6ka interface"})->Click();  // level 2
  wxTextCtrl* box = AddressBox(windows.browser, 1);
  // The last stop equals the first in both rounds, which proves that the tour closes. Here it
  // starts at the header's box, so the page comes next and the four pictures follow.
  EXPECT_EQ(visits(box, 6),
            (std::vector<Stop>{control(box), control(page), button("Back"), button("Stop"),
                               button("Forward"), button("Refresh"), control(box)}));
}
