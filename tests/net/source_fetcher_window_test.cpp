// The page-source fetcher window driven as a user drives it, against loopback
// servers: Enter or OK fetches, the pane fills, the captions tell how it ended.
#include <gtest/gtest.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/net/SourceFetcherWindow.h"
#include "browser/tools/HistoryWindow.h"
#include "platform/ansi.h"
#include "support/controls.h"
#include "support/loopback_http.h"
#include "support/program_fixture.h"

namespace {

class SourceFetcherWindowTest : public ProgramFixture {
 protected:
  SourceFetcherWindow* fetcher() { return windows.source_fetcher; }

  void OpenFetcher() { ASSERT_TRUE(SelectMenuBarItem(windows.main, "Features", "Get source")); }

  // Clicks OK the way the button's own click does; returns once the fetch has
  // ended (an error has reached the application-wide handler by then).
  void ClickOk(const std::string& address) {
    FindControl<wxTextCtrl>(fetcher(), "From")->SetValue(platform::ToWx(address));
    ASSERT_TRUE(PressButton(FindControl<wxButton>(fetcher(), "OK")));
  }

  // Runs action once, after delay_ms, from the event loop.
  void After(int delay_ms, std::function<void()> action) {
    timer_.Bind(wxEVT_TIMER, [action](wxTimerEvent&) { action(); });
    timer_.StartOnce(delay_ms);
  }

  LoopbackHttpServer server_;
  wxTimer timer_;
};

TEST_F(SourceFetcherWindowTest, EnterFetchesABodyInManyPiecesIntoThePaneInFront) {
  LoopbackResponse page;
  for (int line = 0; page.body.size() < 20000; ++line) {
    page.body += "<tr><td>" + std::to_string(line) + "</td></tr>\r\n";
  }
  page.piece_size = 1000;
  page.piece_pause_ms = 15;
  server_.Serve("/table.html", page);
  const std::string address = server_.Url("/table.html");

  OpenFetcher();
  ASSERT_TRUE(fetcher()->IsShown());
  EXPECT_EQ(fetcher()->Caption(), "Get source code of webpage");
  EXPECT_EQ(FindControl<wxTextCtrl>(fetcher(), "From")->GetValue(), "http://");
  windows.browser->SetCaption("Old page [Done]");
  FindControl<wxTextCtrl>(fetcher(), "From")->SetValue(address);
  FocusForTyping(FindControl<wxTextCtrl>(fetcher(), "From"));
  wxUIActionSimulator sim;
  sim.KeyDown(WXK_RETURN);
  ASSERT_TRUE(
      WaitFor([&] { return fetcher()->Caption() == "Fetching source from: " + address; }, 10000))
      << fetcher()->Caption();
  sim.KeyUp(WXK_RETURN);
  PumpEvents();

  EXPECT_EQ(windows.browser->SourceText(), page.body);
  EXPECT_TRUE(windows.browser->SourcePaneInFront());
  EXPECT_TRUE(FindControl<wxTextCtrl>(windows.browser, "Page source")->IsShown());
  EXPECT_TRUE(windows.browser->IsShown());
  EXPECT_EQ(windows.browser->Caption(), "");
  EXPECT_FALSE(fetcher()->IsShown()) << "hidden at the first piece";
  EXPECT_TRUE(messages_.empty());

  OpenFetcher();
  EXPECT_EQ(fetcher()->Caption(), "Get source code of webpage") << "each showing resets it";
  EXPECT_EQ(platform::FromWx(FindControl<wxTextCtrl>(fetcher(), "From")->GetValue()), address);
}

TEST_F(SourceFetcherWindowTest, HowTheWindowShowsTheEndOfAFetch) {
  LoopbackHttpServer tls_server(LoopbackTransport::SelfSignedTls);
  tls_server.Serve("/", "never shown");
  LoopbackResponse missing;
  missing.status = "404 Not Found";
  missing.body = "<h1>Not here</h1>";
  server_.Serve("/missing", missing);
  server_.Serve("/empty", LoopbackResponse{});
  std::string large;
  for (int line = 0; large.size() < 3 << 19; ++line) {
    large += "<p>" + std::to_string(line) + "</p>\r\n";
  }
  server_.Serve("/large", large);
  FetchLimits limits;
  limits.max_body_bytes = 1 << 20;
  fetcher()->SetFetchLimits(limits);
  const std::string refused = "http://127.0.0.1:1/";  // a privileged port nobody serves here

  const struct {
    const char* name;
    std::string address;
    std::string caption;  // the fetcher's, at the end ("" + address follows)
    std::string error;    // a part of the one error reported; "" for none
    std::string pane;
    std::string shown_address = "";  // in the caption, when not the address
  } rows[] = {
      {"error status", server_.Url("/missing"), "Fetching source from: ", "", missing.body},
      {"no body", server_.Url("/empty"), "Fetching source from: ", "", "before"},
      {"unknown host", "http://no-such-host.invalid/", "Invalid host: ", "Could not resolve",
       "before"},
      {"refused connection", refused, "Faild to connect to: ", "onnect", "before"},
      {"a user name and password, never shown", "http://carol:pw123@127.0.0.1:1/",
       "Faild to connect to: ", "onnect", "before", refused},
      {"untrusted certificate", tls_server.Url("/"), "Host Resolved...", "certificate", "before"},
      {"typed file address", "file:///etc/hostname", "Get source code of webpage",
       "Only http and https addresses can be fetched: file:///etc/hostname", "before"},
      // Its first part was shown, and the fetch stopped there.
      {"body past the limit", server_.Url("/large"), "Get source code of webpage",
       "The page is larger than 1 MB: only its beginning is shown", large.substr(0, 1 << 20)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    windows.browser->SetSourceText("before");
    fetcher()->Hide();
    OpenFetcher();
    messages_.clear();

    ClickOk(row.address);

    const bool caption_names_address = row.caption.back() == ' ';
    const std::string address = row.shown_address.empty() ? row.address : row.shown_address;
    EXPECT_EQ(fetcher()->Caption(), caption_names_address ? row.caption + address : row.caption);
    // Not EXPECT_EQ: its report of two long texts of many lines takes gigabytes.
    const std::string pane = windows.browser->SourceText();
    EXPECT_TRUE(pane == row.pane) << pane.substr(0, 200);
    const bool body_arrived = row.pane != "before";
    EXPECT_EQ(fetcher()->IsShown(), !body_arrived);
    if (row.error.empty()) {
      EXPECT_TRUE(messages_.empty());
    } else {
      ASSERT_EQ(messages_.size(), 1u);
      EXPECT_NE(messages_[0].find("Exception = "), std::string::npos) << messages_[0];
      EXPECT_NE(messages_[0].find(row.error), std::string::npos) << messages_[0];
    }
  }
}

TEST_F(SourceFetcherWindowTest, EveryByteValueReachesThePaneUnchanged) {
  std::string body = "Caf\xe9 cr\xe8me \x80 \x9f\r\nline two\r\n";
  for (int round = 0; round < 3; ++round) {
    for (int b = 0; b < 256; ++b) body += static_cast<char>(b);
  }
  body += "\r\nafter the NUL bytes\r\n";
  server_.Serve("/bytes", body, "text/plain; charset=windows-1252");
  OpenFetcher();
  ClickOk(server_.Url("/bytes"));
  EXPECT_EQ(windows.browser->SourceText(), body);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(SourceFetcherWindowTest, TheProgramStaysUsableWhileABodyArrives) {
  LoopbackResponse page;
  page.body = std::string(6000, 'x');
  page.piece_size = 1000;
  page.piece_pause_ms = 300;  // the first piece comes 0.3 s after the header
  server_.Serve("/slow", page);
  std::string caption_while_waiting;
  bool history_opened_during_fetch = false;
  OpenFetcher();
  After(150, [&] {
    caption_while_waiting = fetcher()->Caption();
    SelectMenuBarItem(windows.main, "Features", "History");
    history_opened_during_fetch =
        windows.history->IsShown() && windows.browser->SourceText() != page.body;
  });
  ClickOk(server_.Url("/slow"));
  EXPECT_EQ(caption_while_waiting, "Packet sent...");
  EXPECT_TRUE(history_opened_during_fetch) << "the menus work while the fetch waits";
  EXPECT_EQ(windows.browser->SourceText(), page.body);
}

TEST_F(SourceFetcherWindowTest, ClosingTheProgramDuringAFetchEndsItCleanly) {
  LoopbackResponse silent;
  silent.silent = true;
  server_.Serve("/silent", silent);
  OpenFetcher();
  // Started once the window is open: on a busy machine opening it can take
  // longer than the delay.
  After(200, [this] { windows.main->Close(); });
  ClickOk(server_.Url("/silent"));  // returns once the program has ended
  EXPECT_TRUE(ProgramEnded());
  PumpEvents();
}

}  // namespace
