// Times the page-source fetcher from Enter to the complete body in the pane,
// for bodies of 10 and 20 MB from a loopback server, beside the floor: curl
// writing the same body from the same server to /dev/null. While the body
// arrives a 10 ms timer on the user-interface thread measures the longest
// time the program could not answer. Then a body far larger than any page
// (512 MiB by default, past the fetcher's limit; 0 for none): the memory the
// program took on top of what it held before (its peak resident size, VmHWM)
// as a multiple of the body the pane kept, how much of it the pane alone
// holds, and the longest stall. Memory left over from an earlier
// fetch counts as held before, so for figures of one large body alone run it
// with no runs of the small ones (bench_fetch 0 512). Needs a display (make
// bench runs it under a virtual one).
//   bench_fetch [runs] [large body MiB]
#include <malloc.h>
#include <wx/app.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "browser/Program.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/net/SourceFetcherWindow.h"
#include "platform/ansi.h"
#include "platform/dialogs.h"
#include "support/controls.h"
#include "support/fake_web_browser.h"
#include "support/install_folder.h"
#include "support/loopback_http.h"
#include "support/wait.h"
#include "support/window_system.h"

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

wxTextCtrl* AddressBoxOf(SourceFetcherWindow* fetcher) {
  return FindControl<wxTextCtrl>(fetcher, "From");
}

// Enter pressed in a box; an error goes to the program's report. The
// fetcher's handler returns once the exchange has ended.
void PressEnterIn(wxTextCtrl* box) {
  wxKeyEvent enter(wxEVT_KEY_DOWN);
  enter.m_keyCode = WXK_RETURN;
  enter.SetEventObject(box);
  box->HandleWindowEvent(enter);
}

// Presses Enter in the fetcher's address box; the handler returns once the
// exchange has ended and the complete body is in the pane.
FetchFigures FetchWithEnter(const Windows& windows, const std::string& url,
                            const std::string& body) {
  SourceFetcherWindow* fetcher = windows.source_fetcher;
  windows.browser->SetSourceText("");
  windows.browser->Hide();
  fetcher->Show();
  AddressBoxOf(fetcher)->SetValue(platform::ToWx(url));
  PumpEvents();

  wxTimer ticker;
  Clock::time_point last_tick = Clock::now();
  double longest_stall = 0;
  ticker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    longest_stall = std::max(longest_stall, MillisecondsSince(last_tick));
    last_tick = Clock::now();
  });
  ticker.Start(10);

  const Clock::time_point start = Clock::now();
  last_tick = start;
  PressEnterIn(AddressBoxOf(fetcher));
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

// The process's resident memory now and at its peak since the peak was last
// reset, in bytes.
struct Memory {
  size_t resident = 0;
  size_t peak = 0;
};

Memory ReadMemory() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  Memory memory;
  if (!status) return memory;
  char line[256];
  while (std::fgets(line, sizeof line, status)) {
    size_t kilobytes = 0;
    if (std::sscanf(line, "VmRSS: %zu kB", &kilobytes) == 1) memory.resident = kilobytes << 10;
    if (std::sscanf(line, "VmHWM: %zu kB", &kilobytes) == 1) memory.peak = kilobytes << 10;
  }
  std::fclose(status);
  return memory;
}

// The peak starts again from the memory resident now.
void ResetPeakMemory() {
  if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
}

constexpr size_t kMiB = size_t{1} << 20;

std::string last_message;  // the last text of a message box

// A body of `mebibytes` sent as one page-source MiB over and over, so neither
// the server nor the bench holds it: the peak memory then is the program's.
bool LargeBody(const Windows& windows, LoopbackHttpServer& server, size_t mebibytes) {
  LoopbackResponse response;
  response.body = MakeBody(kMiB);
  response.repeat = mebibytes;
  const std::string path = "/large" + std::to_string(mebibytes);
  server.Serve(path, response);

  SourceFetcherWindow* fetcher = windows.source_fetcher;
  windows.browser->SetSourceText("");
  windows.browser->Hide();
  fetcher->Show();
  AddressBoxOf(fetcher)->SetValue(platform::ToWx(server.Url(path)));
  PumpEvents();

  wxTimer ticker;
  Clock::time_point last_tick = Clock::now();
  double longest_stall = 0;
  Clock::time_point longest_stall_end{};
  ticker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    const double stall = MillisecondsSince(last_tick);
    if (stall > longest_stall) {
      longest_stall = stall;
      longest_stall_end = Clock::now();
    }
    last_tick = Clock::now();
  });
  ticker.Start(10);

  malloc_trim(0);  // what earlier fetches freed is not counted as held
  const Memory before = ReadMemory();
  ResetPeakMemory();
  const Clock::time_point start = Clock::now();
  last_tick = start;
  last_message.clear();
  PressEnterIn(AddressBoxOf(fetcher));
  const double took = MillisecondsSince(start);
  const size_t reason = last_message.find("Exception = ");
  const std::string error = reason == std::string::npos ? "none" : last_message.substr(reason + 12);
  const Clock::time_point settle = Clock::now();
  while (MillisecondsSince(settle) < 1000) {
    PumpEvents(1);
    wxMilliSleep(1);
  }
  ticker.Stop();
  malloc_trim(0);
  const Memory after = ReadMemory();

  // The pane holds the body's beginning, piece after piece.
  const std::string pane = windows.browser->SourceText();
  bool unchanged = !pane.empty();
  for (size_t at = 0; unchanged && at < pane.size(); at += kMiB) {
    unchanged = pane.compare(at, kMiB, response.body, 0, pane.size() - at) == 0;
  }
  const auto over_before = [&](size_t bytes) {
    return static_cast<double>(bytes - std::min(bytes, before.resident));
  };
  const double peak = over_before(after.peak);
  // What stays once the fetch is over: the toolkit's text buffer, with the
  // layout of the lines it has measured so far.
  const double pane_alone = over_before(after.resident);
  const double kept = static_cast<double>(pane.size());
  const double ratio = kept > 0 ? peak / kept : 0;
  const double beside_pane = kept > 0 ? (peak - pane_alone) / kept : 0;
  std::printf(
      "fetch %zu MiB: Enter to end %.0f ms, error: %s\n"
      "  pane holds %.0f MiB, %s; longest stall %.0f ms, ending %.0f ms after Enter\n"
      "  peak memory %.0f MiB over the %.0f MiB before: %.2f x the body kept, of which the pane "
      "alone holds %.0f MiB (%.2f x) and the rest at the peak is %.2f x\n",
      mebibytes, took, error.c_str(), kept / kMiB, unchanged ? "unchanged" : "DIFFERS",
      longest_stall, std::chrono::duration<double, std::milli>(longest_stall_end - start).count(),
      peak / kMiB, static_cast<double>(before.resident) / kMiB, ratio, pane_alone / kMiB,
      kept > 0 ? pane_alone / kept : 0, beside_pane);
  // The toolkit's buffer costs what it costs; beside it the body is held
  // once, by the fetch.
  const bool memory_met = kept > 0 && beside_pane <= 1.25;
  const bool stall_met = longest_stall <= 250;
  std::printf(
      "  target memory beside the pane's <= 1.25 x the body: %s; target stall <= 250 ms: %s\n",
      memory_met ? "met" : "MISSED", stall_met ? "met" : "MISSED");
  return unchanged && memory_met && stall_met;
}

int Run(const Windows& windows, int runs, size_t large_mebibytes) {
  LoopbackHttpServer server;
  double ten_mb_figure = 0;
  bool all_met = true;
  // No runs: the large bodies alone.
  for (const size_t megabytes : runs > 0 ? std::vector<size_t>{10, 20} : std::vector<size_t>{}) {
    const std::string body = MakeBody(megabytes * 1000 * 1000);
    const std::string path = "/body" + std::to_string(megabytes) + ".html";
    server.Serve(path, body, "text/html; charset=windows-1252");
    const std::string url = server.Url(path);

    std::vector<double> floors, fetches, stalls;
    bool complete = true;
    for (int run = 0; run < runs; ++run) {
      floors.push_back(CurlFloor(url));
      const FetchFigures figures = FetchWithEnter(windows, url, body);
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
  if (large_mebibytes > 0) all_met &= LargeBody(windows, server, large_mebibytes);
  return all_met ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  const size_t large_mebibytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 512;
  if (runs < 0) {
    std::fprintf(stderr, "usage: %s [runs] [large body MiB]\n", argv[0]);
    return 2;
  }
  return RunWithWindowSystem(argc, argv, [runs, large_mebibytes] {
    TempInstallFolder folder;
    platform::SetMessageSink([](const std::string& text) {
      std::fprintf(stderr, "message: %s\n", text.c_str());
      last_message = text;
    });
    Program program;
    program.CreateWindows(
        [](wxWindow* parent) { return std::make_unique<FakeWebBrowser>(parent); });
    const Windows& windows = program.windows();
    windows.main->Show();
    PumpEvents();
    const int result = Run(windows, runs, large_mebibytes);
    // The surf clock would tick into the time window, already gone, while the
    // main window waits for its deletion.
    windows.main->Silence();
    program.End();
    PumpEvents();
    return result;
  });
}
