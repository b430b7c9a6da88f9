// The real engine on a loopback page: the Go command loads it, the caption
// ends in "<title> [Done]" and the address box holds the page's address.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "browser/browserwindow/Unit1.h"
#include "browser/core/BrowserState.h"
#include "browser/mainwindow/Unit2.h"
#include "platform/ansi.h"
#include "support/loopback_http.h"
#include "support/program_fixture.h"

namespace {

class WebKitTest : public ProgramFixture {
 protected:
  WebKitTest() { use_real_engine_ = true; }
};

TEST_F(WebKitTest, GoLoadsALoopbackPageAndTheCaptionEndsInItsTitleAndDone) {
  LoopbackHttpServer server;
  server.Serve("/news.html",
               "<html><head><title>News of the day</title></head><body><p>Hello</p></body></html>");
  const std::string address = server.Url("/news.html");

  EXPECT_EQ(Form2->Edit1->GetValue(), "http://") << "the blank start page is never reported";
  Form2->Edit1->SetValue(address);
  Form2->Button1Click();
  EXPECT_EQ(BrowserState.TotalPagesVisited, 1);

  ASSERT_TRUE(WaitFor([] { return Form1->Caption() == "News of the day [Done]"; }, 30000))
      << "caption: " << Form1->Caption();
  EXPECT_EQ(platform::FromWx(Form2->Edit1->GetValue()), address);
  EXPECT_EQ(BrowserState.PageTitle, "News of the day");
  EXPECT_EQ(Form2->Image3->Left(), 5) << "0 of 0 puts the pointer back at the start";
  EXPECT_EQ(server.RequestedPaths().front(), "/news.html");
  EXPECT_TRUE(messages_.empty());
}

TEST_F(WebKitTest, TheEngineRefusesAnEmptyAddress) {
  Form2->Edit1->SetValue("");
  try {
    Form2->Button1Click();
    FAIL() << "an empty address must be refused";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Odefinierat fel");
  }
  EXPECT_EQ(BrowserState.TotalPagesVisited, 0);
}

}  // namespace

namespace {

TEST_F(WebKitTest, F1OnThePageReachesThePopupMenusLevelCommand) {
  LoopbackHttpServer server;
  server.Serve("/", "<html><head><title>Page</title></head><body>text</body></html>");
  Form2->Edit1->SetValue(server.Url("/"));
  Form2->Button1Click();
  ASSERT_TRUE(WaitFor([] { return Form1->Caption() == "Page [Done]"; }, 30000));
  ASSERT_EQ(BrowserState.InterfaceLevel, 2);
  FocusForTyping(Form1->WebBrowser1->Window());
  wxUIActionSimulator().Char(WXK_F1);
  PumpEvents();
  EXPECT_EQ(BrowserState.InterfaceLevel, 1);
  EXPECT_TRUE(Form1->Image2->Visible()) << "the popup form shows Image2 at every level";
  EXPECT_FALSE(Form1->rew->Visible());
}

}  // namespace
