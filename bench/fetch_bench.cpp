// Times the page-source fetcher from Enter to the complete body in the pane,
// for bodies of 10 and 20 MB from a loopback server, beside the floor: curl
// writing the same body from the same server to /dev/null. While the body
// arrives a 10 ms timer on the user-interface thread measures the longest
// time the program could not answer. Needs a display (make bench runs it
// under a virtual one).
//   bench_fetch [runs]
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "browser/Program.h"
#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/net/SourceFetcherWindow.h"
#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "support/fake_web_browser.h"
#include "support/install_folder.h"
#include "support/loopback_http.h"
#include "support/wait.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Page source as it comes: lines of markup around 100 bytes, CR LF line ends,
// Western European letters.
std::string MakeBody(size_t bytes) {
  std::string body;
  body.reserve(bytes + 200);
  for (size_t line = 0; body.size() < bytes; ++line) {
    body += "<tr class=\"row\"><td>" + std::to_string(line) +
            "</td><td>K\xf6ttbullar och s\xe5s, caf\xe9 cr\xe8me</td><td>&nbsp;</td></tr>\r\n";
  }
  body.resize(bytes);
  return body;
}

double CurlFloor(const std::string& url) {
  const std::string command = "curl -s -o /dev/null '" + url + "'";
  const Clock::time_point start = Clock::now();
  if (std::system(command.c_str()) != 0) return -1;
  return MillisecondsSince(start);
}

struct FetchFigures {
  double milliseconds;
  double longest_stall_ms;
  bool complete;
};

// Presses Enter in the fetcher's address box; the handler returns once the
// exchange has ended and the complete body is in the pane.
FetchFigures FetchWithEnter(const std::string& url, const std::string& body) {
  SourceFetcherWindow* fetcher = windows.source_fetcher;
  windows.browser->SetSourceText("");
  windows.browser->Hide();
  fetcher->Show();
  fetcher->address_box_->SetValue(platform::ToWx(url));
  PumpEvents();

  wxTimer ticker;
  Clock::time_point last_tick = Clock::now();
  double longest_stall = 0;
  ticker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    longest_stall = std::max(longest_stall, MillisecondsSince(last_tick));
    last_tick = Clock::now();
  });
  ticker.Start(10);

  wxKeyEvent enter(wxEVT_KEY_DOWN);
  enter.m_keyCode = WXK_RETURN;
  enter.SetEventObject(fetcher->address_box_);
  const Clock::time_point start = Clock::now();
  last_tick = start;
  fetcher->address_box_->HandleWindowEvent(enter);
  const double took = MillisecondsSince(start);
  // The pane lays out the rest of its text in idle time: keep measuring the
  // stalls until that is done too.
  const Clock::time_point settle = Clock::now();
  while (MillisecondsSince(settle) < 1000) {
    PumpEvents(1);
    wxMilliSleep(1);
  }
  ticker.Stop();
  return {took, longest_stall, windows.browser->SourceText() == body};
}

int Run(int runs) {
  LoopbackHttpServer server;
  double ten_mb_figure = 0;
  bool all_met = true;
  for (const size_t megabytes : {10, 20}) {
    const std::string body = MakeBody(megabytes * 1000 * 1000);
    const std::string path = "/body" + std::to_string(megabytes) + ".html";
    server.Serve(path, body, "text/html; charset=windows-1252");
    const std::string url = server.Url(path);

    std::vector<double> floors, fetches, stalls;
    bool complete = true;
    for (int run = 0; run < runs; ++run) {
      floors.push_back(CurlFloor(url));
      const FetchFigures figures = FetchWithEnter(url, body);
      fetches.push_back(figures.milliseconds);
      stalls.push_back(figures.longest_stall_ms);
      complete &= figures.complete;
    }
    const double fetch = Median(fetches);
    std::printf(
        "fetch %zu MB: curl floor %.0f ms, Enter to complete body in the pane %.0f ms (median of "
        "%d; best %.0f), longest stall of the program %.0f ms, body %s\n",
        megabytes, Median(floors), fetch, runs, *std::min_element(fetches.begin(), fetches.end()),
        Median(stalls), complete ? "complete and unchanged" : "DIFFERS");
    all_met &= complete;
    if (megabytes == 10) {
      ten_mb_figure = fetch;
      const bool met = fetch <= 1500;
      all_met &= met;
      std::printf("  target 10 MB <= 1500 ms: %s\n", met ? "met" : "MISSED");
    } else {
      const double ratio = fetch / ten_mb_figure;
      const bool met = ratio <= 2.2;
      all_met &= met;
      std::printf("  target 20 MB <= 2.2 x the 10 MB figure: %.2f x, %s\n", ratio,
                  met ? "met" : "MISSED");
    }
  }
  return all_met ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  if (runs < 1) {
    std::fprintf(stderr, "usage: %s [runs]\n", argv[0]);
    return 2;
  }
  wxApp::SetInstance(new platform::Application());
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "cannot start the window system (is there a display?)\n");
    return 1;
  }
  int result = 1;
  {
    wxGUIEventLoop loop;
    wxEventLoopActivator activate(&loop);
    TempInstallFolder folder;
    platform::SetMessageSink(
        [](const std::string& text) { std::fprintf(stderr, "message: %s\n", text.c_str()); });
    CreateWindows([](wxWindow* parent) { return std::make_unique<FakeWebBrowser>(parent); });
    windows.main->Show();
    PumpEvents();
    result = Run(runs);
    // The surf clock would tick into the time window, already gone, while the
    // main window waits for its deletion.
    windows.main->surf_timer_.Stop();
    EndProgram();
    PumpEvents();
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
