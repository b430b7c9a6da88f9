// The real engine on a loopback page: the Go command loads it, the caption
// ends in "<title> [Done]" and the address box holds the page's address.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/BrowserState.h"
#include "browser/engine/AuthenticationPrompt.h"
#include "browser/mainwindow/MainWindow.h"
#include "engine_fixture.h"
#include "platform/ansi.h"
#include "support/controls.h"
#include "support/ctrl_wheel.h"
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

  EXPECT_EQ(AddressBox(windows.main)->GetValue(), "http://")
      << "the blank start page is never reported";
  AddressBox(windows.main)->SetValue(address);
  windows.main->Go();
  EXPECT_EQ(browser_state.total_pages_visited, 1);

  ASSERT_TRUE(
      WaitFor([this] { return windows.browser->Caption() == "News of the day [Done]"; }, 30000))
      << "caption: " << windows.browser->Caption();
  EXPECT_EQ(platform::FromWx(AddressBox(windows.main)->GetValue()), address);
  EXPECT_EQ(browser_state.page_title, L"News of the day");
  EXPECT_EQ(FindPicture(windows.main, "Progress")->Left(), 5)
      << "0 of 0 puts the pointer back at the start";
  EXPECT_EQ(server.RequestedPaths().front(), "/news.html");
  EXPECT_TRUE(messages_.empty());
}

// A Go at once after the start: the engine is made for it and its blank
// start page is still loading, yet the address box never shows the blank page.
TEST_F(WebKitTest, AGoBeforeTheStartPageIsDoneNeverShowsTheBlankPagesAddress) {
  LoopbackHttpServer server;
  server.Serve("/first.html", "<html><head><title>First</title></head><body>1</body></html>");
  StartProgramWithoutEvents();
  std::vector<std::string> addresses_shown;
  AddressBox(windows.main)->Bind(wxEVT_TEXT, [&](wxCommandEvent& event) {
    event.Skip();
    addresses_shown.push_back(platform::FromWx(event.GetString()));
  });
  AddressBox(windows.main)->SetValue(server.Url("/first.html"));
  windows.main->Go();
  ASSERT_TRUE(WaitFor([this] { return windows.browser->Caption() == "First [Done]"; }, 30000))
      << windows.browser->Caption();
  for (const std::string& address : addresses_shown) EXPECT_NE(address, "about:blank");
  EXPECT_EQ(platform::FromWx(AddressBox(windows.main)->GetValue()), server.Url("/first.html"));
}

TEST_F(WebKitTest, TheEngineRefusesAnEmptyAddress) {
  AddressBox(windows.main)->SetValue("");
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
  AddressBox(windows.main)->SetValue(server.Url("/"));
  windows.main->Go();
  ASSERT_TRUE(WaitFor([this] { return windows.browser->Caption() == "Page [Done]"; }, 30000));
  ASSERT_EQ(browser_state.interface_level, 2);
  FocusForTyping(engine_->Window());
  wxUIActionSimulator().Char(WXK_F1);
  PumpEvents();
  EXPECT_EQ(browser_state.interface_level, 1);
  EXPECT_TRUE(FindPicture(windows.browser, "Refresh")->Visible())
      << "the popup form shows the refresh picture at every level";
  EXPECT_FALSE(FindPicture(windows.browser, "Back")->Visible());
}

}  // namespace

namespace {

std::string Address(const Windows& windows) {
  return platform::FromWx(AddressBox(windows.main)->GetValue());
}

bool CaptionBecomes(const Windows& windows, const std::string& caption) {
  return WaitFor([&] { return windows.browser->Caption() == caption; }, 30000);
}

TEST_F(WebKitTest, APageThatRetitlesItselfNeverOverwritesTheAddressBeingTyped) {
  LoopbackHttpServer server;
  server.Serve("/clock.html",
               "<html><head><title>Tick 0</title></head><body><script>"
               "let n = 0; setInterval(() => { document.title = 'Tick ' + (++n); }, 100);"
               "</script></body></html>");
  AddressBox(windows.main)->SetValue(server.Url("/clock.html"));
  windows.main->Go();
  ASSERT_TRUE(WaitFor([this] { return windows.browser->Caption().rfind("Tick ", 0) == 0; }, 30000));

  AddressBox(windows.main)->SetValue("http://127.0.0.1/being-typed");
  const std::string seen = windows.browser->Caption();
  ASSERT_TRUE(WaitFor([&] { return windows.browser->Caption() != seen; }))
      << "the caption follows the late title";
  ASSERT_TRUE(WaitFor([&] { return windows.browser->Caption() != seen; }));
  EXPECT_EQ(Address(windows), "http://127.0.0.1/being-typed");
  const std::string caption = windows.browser->Caption();
  EXPECT_EQ(caption.substr(caption.size() - 7), " [Done]") << caption;
  EXPECT_EQ(platform::WideToAnsi(browser_state.page_title), caption.substr(0, caption.size() - 7));
}

TEST_F(WebKitTest, BackForwardRefreshAndStopOnRealPages) {
  LoopbackHttpServer server;
  server.Serve("/a", "<html><head><title>Page A</title></head><body>a</body></html>");
  server.Serve("/b", "<html><head><title>Page B</title></head><body>b</body></html>");
  for (const char* path : {"/a", "/b"}) {
    AddressBox(windows.main)->SetValue(server.Url(path));
    windows.main->Go();
    ASSERT_TRUE(CaptionBecomes(
        windows, std::string("Page ") + static_cast<char>(std::toupper(path[1])) + " [Done]"));
  }
  windows.main->Back();
  ASSERT_TRUE(CaptionBecomes(windows, "Page A [Done]"));
  EXPECT_EQ(Address(windows), server.Url("/a"));
  windows.main->Forward();
  ASSERT_TRUE(CaptionBecomes(windows, "Page B [Done]"));
  EXPECT_EQ(Address(windows), server.Url("/b"));

  const auto requests_of_b = [&] {
    const auto paths = server.RequestedPaths();
    return std::count(paths.begin(), paths.end(), std::string("/b"));
  };
  const auto before = requests_of_b();
  windows.browser->SetCaption("");
  windows.main->RefreshPage();
  ASSERT_TRUE(CaptionBecomes(windows, "Page B [Done]"));
  EXPECT_EQ(requests_of_b(), before + 1) << "Refresh loads the page again";

  // A server that takes the request and never answers: Stop leaves the
  // engine ready for the next page.
  const int silent = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(silent, 4), 0);
  getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len);
  AddressBox(windows.main)
      ->SetValue("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/never");
  windows.main->Go();
  ASSERT_TRUE(WaitFor([this] { return windows.browser->Caption().find('%') != std::string::npos; }))
      << "the load is under way: " << windows.browser->Caption();
  windows.main->Stop();
  // The engine is not left waiting on the silent server: the next Go loads.
  AddressBox(windows.main)->SetValue(server.Url("/a"));
  windows.main->Go();
  EXPECT_TRUE(CaptionBecomes(windows, "Page A [Done]")) << windows.browser->Caption();
  close(silent);
  EXPECT_TRUE(messages_.empty());
}

}  // namespace

namespace {

TEST_F(WebKitTest, CtrlWheelOverThePageZoomsItAndTheLevelIsKeptForTheSite) {
  LoopbackHttpServer server;
  server.Serve("/long.html",
               "<html><head><title>Long</title></head><body style='height:5000px'>"
               "<p>Top</p></body></html>");
  AddressBox(windows.main)->SetValue(server.Url("/long.html"));
  windows.main->Go();
  ASSERT_TRUE(CaptionBecomes(windows, "Long [Done]"));
  windows.browser->Raise();
  wxWindow* page = engine_->Window();
  CtrlWheel(page, 1);  // up: larger
  EXPECT_TRUE(WaitFor([this] { return windows.browser->ZoomPercent() == 110; }, 10000));
  CtrlWheel(page, -2);  // down twice: 90 %
  EXPECT_TRUE(WaitFor([this] { return windows.browser->ZoomPercent() == 90; }, 10000));
  EXPECT_EQ(folder_->ReadBytes("webdata/zoom-levels"),
            (std::vector<unsigned char>{'1', '2', '7', '.', '0', '.', '0', '.', '1', ' ', '9', '0',
                                        '\n'}));
}

}  // namespace

namespace {

// The engine is handed the user name and password typed and sends them; the
// address it gives back carries them, and they show nowhere: not in the
// address box, the history or the caption of a page without a title or of a
// load that failed.
TEST_F(WebKitTest, AUserNameAndPasswordReachTheServerAndShowNowhere) {
  // The engine sends them when the site asks; this one refuses them, and its
  // login box then asked is cancelled (it is modal: answered from a timer
  // inside its loop).
  LoopbackResponse locked;
  locked.status = "401 Unauthorized";
  locked.headers = {"Content-Type: text/html", "WWW-Authenticate: Basic realm=\"r\""};
  locked.body = "<html><body>no title</body></html>";
  LoopbackHttpServer server;
  server.Serve("/untitled", locked);
  wxTimer cancel;
  cancel.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
    for (wxWindow* window : wxTopLevelWindows) {
      if (window->IsShown() && window->GetLabel() == kAuthenticationTitle) {
        wxUIActionSimulator().Char(WXK_ESCAPE);
        return;
      }
    }
  });
  cancel.Start(50);
  const std::string port = std::to_string(server.Port());
  AddressBox(windows.main)->SetValue("http://carol:pw123@127.0.0.1:" + port + "/untitled");
  windows.main->Go();
  ASSERT_TRUE(CaptionBecomes(windows, " [Done]")) << windows.browser->Caption();
  EXPECT_EQ(platform::WideToAnsi(engine_->LocationURL()),
            "http://carol:pw123@127.0.0.1:" + port + "/untitled");
  EXPECT_EQ(Address(windows), server.Url("/untitled"));
  EXPECT_EQ(browser_state.history.back(), server.Url("/untitled"));
  const std::vector<std::string> heads = server.RequestHeads();
  EXPECT_TRUE(std::any_of(heads.begin(), heads.end(), [](const std::string& head) {
    return head.find("\r\nAuthorization: Basic Y2Fyb2w6cHcxMjM=\r\n") != std::string::npos;
  }));

  const std::string refused = engine_test::RefusingAddress();  // nothing listens there
  AddressBox(windows.main)->SetValue("http://carol:pw123@" + refused.substr(7));
  windows.main->Go();
  ASSERT_TRUE(WaitFor([&] { return Address(windows) == refused; }, 30000)) << Address(windows);
  ASSERT_TRUE(WaitFor([this] { return windows.browser->Caption().ends_with(" [Done]"); }))
      << windows.browser->Caption();
  EXPECT_EQ(windows.browser->Caption().find("pw123"), std::string::npos)
      << windows.browser->Caption();
  EXPECT_EQ(windows.browser->Caption().find("carol"), std::string::npos);
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
