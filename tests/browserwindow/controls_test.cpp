// The browser window's own controls: the centred row, the address boxes acting
// on Enter pressed, the header's picture buttons, and the skin read at show.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/uiaction.h>

#include "browser/browserwindow/Unit1.h"
#include "browser/core/BrowserState.h"
#include "browser/mainwindow/Unit2.h"
#include "support/program_fixture.h"

namespace {

class ControlsTest : public ProgramFixture {};

TEST_F(ControlsTest, TheRowIsCentredOnEveryResize) {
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
    Form1->SetClientSize(row.client_width, 400);
    PumpEvents();
    ASSERT_EQ(Form1->GetClientSize().x, row.client_width);
    EXPECT_EQ(Form1->Button1->GetPosition(), wxPoint(row.back, 16));
    EXPECT_EQ(Form1->Button3->GetPosition(), wxPoint(row.stop, 16));
    EXPECT_EQ(Form1->Button2->GetPosition(), wxPoint(row.forward, 16));
    EXPECT_EQ(Form1->ComboBox1->GetPosition(), wxPoint(row.box, 16));
    EXPECT_EQ(Form1->Button4->GetPosition(), wxPoint(row.bookmark, 16));
    EXPECT_EQ(Form1->ComboBox2->GetPosition(), wxPoint(440, 32)) << "the header's box stays";
    EXPECT_EQ(Form1->rew->Bounds().GetPosition(), wxPoint(24, 30));
  }
}

TEST_F(ControlsTest, EnterPressedInEitherAddressBoxGoesWithItsText) {
  Form1->Show();
  Form2->kainterface2Click();  // level 2: the header's box shows
  Form2->Minskainterface1Click();
  Form2->kainterface2Click();
  for (wxTextCtrl* box : {Form1->ComboBox2, Form1->ComboBox1}) {
    if (box == Form1->ComboBox1) Form2->Minskainterface1Click();  // level 1: the row shows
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
    EXPECT_EQ(Form2->Edit1->GetValue(), "http://127.0.0.1/typed");
    EXPECT_EQ(box->GetValue(), "127.0.0.1/typed") << "the box keeps the text as typed";
    box->Clear();
  }
}

TEST_F(ControlsTest, AnEmptyRowBoxEmptiesTheAddressBoxAndGoesWithIt) {
  Form1->Show();
  Form2->Edit1->SetValue("http://127.0.0.1/old");
  wxKeyEvent enter(wxEVT_KEY_DOWN);
  enter.m_keyCode = WXK_RETURN;
  Form1->ComboBox1->GetEventHandler()->SafelyProcessEvent(enter);
  EXPECT_EQ(Form2->Edit1->GetValue(), "");
  EXPECT_EQ(messages_, std::vector<std::string>{"No webpage to go to!"});
}

TEST_F(ControlsTest, HeaderAndRowButtonsRunTheMainWindowsCommands) {
  Form1->Show();
  ASSERT_TRUE(WaitFor([] { return Form1->IsShownOnScreen(); }));
  ASSERT_TRUE(Form1->Image1->Visible()) << "level 2 from the installed settings";
  wxUIActionSimulator sim;
  for (platform::Picture* button : {Form1->rew, Form1->stop, Form1->forw, Form1->Image2}) {
    const wxRect r = button->Bounds();
    sim.MouseMove(Form1->Surface()->ClientToScreen(r.GetPosition() + r.GetSize() / 2));
    PumpEvents();
    sim.MouseClick();
    PumpEvents();
  }
  EXPECT_EQ(browser_->calls, (std::vector<std::string>{"GoBack", "Stop", "GoForward", "Refresh"}));

  browser_->calls.clear();
  for (wxButton* button : {Form1->Button1, Form1->Button3, Form1->Button2}) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->SafelyProcessEvent(click);
  }
  EXPECT_EQ(browser_->calls, (std::vector<std::string>{"GoBack", "Stop", "GoForward"}));
}

TEST_F(ControlsTest, ShowingTheWindowReadsItsSkinAfreshButNotWhileItIsShown) {
  Form1->Show();
  EXPECT_EQ(Form1->Image1->Bitmap().GetWidth(), 440);
  wxImage small(16, 8);
  ASSERT_TRUE(small.SaveFile((folder_->Path() / "imgs/big-bgimg.bmp").string(), wxBITMAP_TYPE_BMP));
  Form1->Show();
  EXPECT_EQ(Form1->Image1->Bitmap().GetWidth(), 440) << "already shown: nothing is loaded";
  Form1->Close();
  Form1->Show();
  EXPECT_EQ(Form1->Image1->Bitmap().GetWidth(), 16);
}

TEST_F(ControlsTest, AMissingHeaderPictureEndsTheLoadsAtThatPoint) {
  std::filesystem::remove(folder_->Path() / "imgs/f-but.bmp");
  std::filesystem::remove(folder_->Path() / "imgs/r-but.bmp");
  ASSERT_TRUE(SelectMenuBarItem(Form2, "File", "Show the webbrowser"));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("Exception = Cannot open file imgs\\f-but.bmp"), std::string::npos);
  EXPECT_TRUE(Form1->IsShown());
  EXPECT_EQ(Form1->Caption(), "Wait...") << "the command stopped at the failing load";
}

}  // namespace
