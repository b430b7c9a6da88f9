// The real engine on a loopback page: the Go command loads it, the caption
// ends in "<title> [Done]" and the address box holds the page's address.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/BrowserState.h"
#include "browser/mainwindow/MainWindow.h"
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

  EXPECT_EQ(windows.main->address_box_->GetValue(), "http://")
      << "the blank start page is never reported";
  windows.main->address_box_->SetValue(address);
  windows.main->Go();
  EXPECT_EQ(browser_state.total_pages_visited, 1);

  ASSERT_TRUE(WaitFor([] { return windows.browser->Caption() == "News of the day [Done]"; }, 30000))
      << "caption: " << windows.browser->Caption();
  EXPECT_EQ(platform::FromWx(windows.main->address_box_->GetValue()), address);
  EXPECT_EQ(browser_state.page_title, "News of the day");
  EXPECT_EQ(windows.main->progress_pointer_->Left(), 5)
      << "0 of 0 puts the pointer back at the start";
  EXPECT_EQ(server.RequestedPaths().front(), "/news.html");
  EXPECT_TRUE(messages_.empty());
}

TEST_F(WebKitTest, TheEngineRefusesAnEmptyAddress) {
  windows.main->address_box_->SetValue("");
  try {
    windows.main->Go();
    FAIL() << "an empty address must be refused";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Odefinierat fel");
  }
  EXPECT_EQ(browser_state.total_pages_visited, 0);
}

}  // namespace

namespace {

TEST_F(WebKitTest, F1OnThePageReachesThePopupMenusLevelCommand) {
  LoopbackHttpServer server;
  server.Serve("/", "<html><head><title>Page</title></head><body>text</body></html>");
  windows.main->address_box_->SetValue(server.Url("/"));
  windows.main->Go();
  ASSERT_TRUE(WaitFor([] { return windows.browser->Caption() == "Page [Done]"; }, 30000));
  ASSERT_EQ(browser_state.interface_level, 2);
  FocusForTyping(windows.browser->web_browser_->Window());
  wxUIActionSimulator().Char(WXK_F1);
  PumpEvents();
  EXPECT_EQ(browser_state.interface_level, 1);
  EXPECT_TRUE(windows.browser->header_refresh_button_->Visible())
      << "the popup form shows the refresh picture at every level";
  EXPECT_FALSE(windows.browser->header_back_button_->Visible());
}

}  // namespace
