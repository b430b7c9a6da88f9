// Not a test: the screenshot script's driver for the tool windows. Started in
// a copy of the installation folder, it opens the statistics, time, about,
// portrait and hidden picture windows one after another as a user would see
// them, writes a PNG of each into the folder named on the command line, and
// ends. Usage: tool_window_gallery <installation folder> <output folder>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "browser/Program.h"
#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/core/BrowserState.h"
#include "browser/core/SurfClock.h"
#include "browser/engine/WebKitBrowserControl.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/tools/AboutWindow.h"
#include "browser/tools/HiddenPictureWindow.h"
#include "browser/tools/PortraitWindow.h"
#include "browser/tools/StatisticsWindow.h"
#include "browser/tools/TimeWindow.h"
#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "support/controls.h"

namespace {

bool all_saved = true;

void Pump() {
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  while (loop && loop->Pending()) loop->Dispatch();
  wxTheApp->ProcessPendingEvents();
  wxTheApp->ProcessIdle();
  wxMilliSleep(10);
}

// Lets the toolkit work until shown() holds (or five seconds pass), then a
// moment longer, so what was just shown has been drawn.
void Settle(const std::function<bool()>& shown = [] { return true; }) {
  using Clock = std::chrono::steady_clock;
  const auto give_up = Clock::now() + std::chrono::seconds(5);
  while (!shown() && Clock::now() < give_up) Pump();
  const auto drawn = Clock::now() + std::chrono::milliseconds(300);
  while (Clock::now() < drawn) Pump();
}

// The screen's pixels under a rectangle: what a user sees there.
bool Capture(const wxRect& area, const std::string& file) {
  GdkPixbuf* pixels = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), area.x, area.y,
                                                 area.width, area.height);
  if (!pixels) return false;
  const bool saved = gdk_pixbuf_save(pixels, file.c_str(), "png", nullptr, nullptr);
  g_object_unref(pixels);
  if (saved) std::printf("%s\n", file.c_str());
  return saved;
}

// A button's click, as the mouse would give it.
void Click(wxButton* button) {
  if (button == nullptr) return;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->HandleWindowEvent(click);
}

class Gallery : public platform::Application {
 public:
  bool OnInit() override {
    if (!platform::Application::OnInit() || argc != 3) {
      std::fprintf(stderr, "usage: tool_window_gallery <installation folder> <output folder>\n");
      return false;
    }
    wxFileName out = wxFileName::DirName(argv[2]);
    out.MakeAbsolute();  // before the move into the installation folder
    out_ = out.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR).ToStdString();
    if (!wxSetWorkingDirectory(argv[1])) return false;
    platform::SetMessageSink(
        [](const std::string& text) { std::fprintf(stderr, "message: %s\n", text.c_str()); });
    program_.CreateWindows(CreateWebKitBrowserControl);
    windows.main->Silence();  // the time window first shows its design texts
    windows.main->Show();
    CallAfter([this] { Shoot(); });
    return true;
  }

 private:
  void ShootAlone(platform::Form* window, const std::string& name) {
    window->Show();
    Settle([window] { return window->IsShownOnScreen(); });
    all_saved &= Capture(window->GetScreenRect(), out_ + name + ".png");
    window->Hide();
    Settle();
  }

  void Shoot() {
    browser_state.pages_this_run = 12;
    browser_state.total_pages_visited = 1234567;
    windows.statistics->ShowCounts();
    windows.statistics->Hide();
    ShootAlone(windows.statistics, "statistics");

    ShootAlone(windows.time, "time-before-first-tick");
    // A tick of the surf clock, as the main window's timer would give it.
    windows.time->ShowTimes(SurfClockTick(browser_state),
                            platform::FromWx(wxDateTime::Now().FormatTime()));
    windows.browser->SetSourceText("lemon tree sway");
    ShootAlone(windows.time, "time-open-form11");
    windows.browser->SetSourceText("");

    ShootAlone(windows.about, "about");
    windows.about->Show();
    Click(FindControl<wxButton>(windows.about, ":]"));
    Settle([this] { return windows.portrait->IsShownOnScreen(); });
    all_saved &= Capture(windows.about->GetScreenRect().Union(windows.portrait->GetScreenRect()),
                         out_ + "about-with-portrait.png");
    windows.portrait->Hide();
    windows.about->SetClientSize(windows.about->GetClientSize().x, 256);  // the hidden sequence's
    ShootAlone(windows.about, "about-revealed");

    ShootAlone(windows.hidden_picture, "hidden-picture");
    program_.End();
  }

  Program program_;
  const Windows& windows = program_.windows();
  BrowserState& browser_state = program_.state();
  std::string out_;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(Gallery);

int main(int argc, char** argv) {
  const int result = wxEntry(argc, argv);
  return result == 0 && all_saved ? 0 : 1;
}
