// Times the address box's offers with a history of 100,000 addresses: from
// a key typed in the main window's box (sent to the display with XTest, as a
// keyboard sends it) to the drop-down shown with its offers, or gone when
// nothing is offered;
// and the ranking alone. Texts that stop early (host prefixes), that hold in
// every entry but begin none, and that hold in none (the whole history read).
// Target: every key's median within 50 ms. Needs a display (make bench runs
// it under a virtual one).
//   bench_completion [entries] [runs]
#include <gtk/gtk.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/Program.h"
#include "browser/core/AddressOffers.h"
#include "browser/mainwindow/MainWindow.h"
#include "platform/dialogs.h"
#include "support/controls.h"
#include "support/fake_web_browser.h"
#include "support/install_folder.h"
#include "support/wait.h"
#include "support/window_system.h"

// Xlib last: its macros (KeyPress) would rename the program's names.
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kTargetMs = 50;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Addresses of about 50 bytes over a thousand hosts, all different.
std::vector<std::string> MakeHistory(int entries) {
  std::vector<std::string> history;
  history.reserve(static_cast<size_t>(entries));
  for (int n = 0; n < entries; ++n) {
    const int host = n % 1000;
    std::string address = (host % 2 ? "http://www.site" : "https://example") +
                          std::to_string(host) + ".test/page/" + std::to_string(n) + "?q=";
    while (address.size() < 50) address += static_cast<char>('a' + (n + address.size()) % 20);
    history.push_back(std::move(address));
  }
  return history;
}

// Presses and releases the key of a small letter, as the keyboard does.
void TypeLetter(char letter) {
  Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
  const KeyCode code = XKeysymToKeycode(display, XK_a + (letter - 'a'));
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XFlush(display);
}

// Handles what is pending, without sleeping, until cond holds (false after 5 s).
bool SpinUntil(const std::function<bool()>& cond) {
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
  while (!cond()) {
    if (Clock::now() > deadline) return false;
    PumpEvents(1);
  }
  return true;
}

// Whether the program shows its drop-down (a popup window holding a list).
bool DropDownShown() {
  bool shown = false;
  GList* tops = gtk_window_list_toplevels();
  for (GList* top = tops; top != nullptr; top = top->next) {
    GtkWidget* window = GTK_WIDGET(top->data);
    shown |= gtk_window_get_window_type(GTK_WINDOW(window)) == GTK_WINDOW_POPUP &&
             gtk_widget_get_mapped(window);
  }
  g_list_free(tops);
  return shown;
}

struct Case {
  const char* what;
  std::string typed;  // its last letter is the key timed
};

int Run(wxTextCtrl* box, std::vector<std::string>& history, int entries, int runs) {
  history = MakeHistory(entries);
  const Case cases[] = {
      {"host prefix, found among the most recent", "exa"},
      {"held by every entry, the start of none", "page"},
      {"held by none: the whole history read", "pagz"},
  };
  FocusForTyping(box);
  double slowest = 0;
  bool complete = true;
  for (const Case& c : cases) {
    const std::vector<std::string> offers = AddressOffers(c.typed, history);
    std::vector<double> keys, ranks;
    for (int run = 0; run < runs; ++run) {
      const Clock::time_point rank_start = Clock::now();
      complete &= AddressOffers(c.typed, history) == offers;
      ranks.push_back(MillisecondsSince(rank_start));

      box->ChangeValue(c.typed.substr(0, c.typed.size() - 1));
      box->SetInsertionPointEnd();
      PumpEvents();
      const Clock::time_point start = Clock::now();
      TypeLetter(c.typed.back());
      // The offers are made as the text changes, before the box reads it.
      complete &= SpinUntil(
          [&] { return box->GetValue() == c.typed && DropDownShown() == !offers.empty(); });
      keys.push_back(MillisecondsSince(start));
    }
    const double key = Median(keys);
    slowest = std::max(slowest, key);
    std::printf(
        "completion %d entries, \"%s\" (%s): %zu offers; key to offers %.1f ms (median of %d, "
        "worst %.1f), ranking alone %.1f ms\n",
        entries, c.typed.c_str(), c.what, offers.size(), key, runs,
        *std::max_element(keys.begin(), keys.end()), Median(ranks));
  }
  const bool met = complete && slowest <= kTargetMs;
  std::printf("  target key to offers <= %.0f ms with %d entries: %.1f ms, %s\n", kTargetMs,
              entries, slowest,
              complete ? (met ? "met" : "not met") : "not met (offers not shown)");
  return met ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int entries = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 9;
  if (entries < 1 || runs < 1) {
    std::fprintf(stderr, "usage: %s [entries] [runs]\n", argv[0]);
    return 2;
  }
  return RunWithWindowSystem(argc, argv, [entries, runs] {
    TempInstallFolder folder;
    platform::SetMessageSink(
        [](const std::string& text) { std::fprintf(stderr, "message: %s\n", text.c_str()); });
    Program program;
    program.CreateWindows(
        [](wxWindow* parent) { return std::make_unique<FakeWebBrowser>(parent); });
    const Windows& windows = program.windows();
    windows.main->Show();
    WaitFor([&] { return windows.main->IsShownOnScreen(); });
    const int result = Run(AddressBox(windows.main), program.state().history, entries, runs);
    windows.main->Silence();
    program.End();
    PumpEvents();
    return result;
  });
}
