#include "browser/Program.h"

#include <wx/app.h>

#include <functional>

#include "browser/browserwindow/BrowserWindow.h"
#include "browser/browserwindow/SavePaneWindow.h"
#include "browser/core/DevelopmentWindow.h"
#include "browser/core/StateFiles.h"
#include "browser/mainwindow/MainWindow.h"
#include "browser/net/DovoWindow.h"
#include "browser/net/SourceFetcherWindow.h"
#include "browser/tools/AboutWindow.h"
#include "browser/tools/BookmarksWindow.h"
#include "browser/tools/HiddenPictureWindow.h"
#include "browser/tools/HistoryWindow.h"
#include "browser/tools/PortraitWindow.h"
#include "browser/tools/StatisticsWindow.h"
#include "browser/tools/TimeWindow.h"
#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/bytefile.h"
#include "platform/form.h"
#include "platform/startfolder.h"

Windows windows;

namespace {
// Whether the windows after the first two are made or being made (a window's
// creation may run a nested loop, in which the user's first click comes).
bool remaining_windows_begun = false;

// The main and browser windows, which the main window's show needs.
void CreateFirstWindows(const WebBrowserFactory& browser_factory) {
  remaining_windows_begun = false;
  // Errors reach one handler on the main window from the start, even those
  // raised while the main window itself is being created.
  platform::SetExceptionHandler([](const std::string& message) {
    if (windows.main) windows.main->ReportError(message);
  });
  new MainWindow();  // sets windows.main before its creation handler runs
  wxTheApp->SetTopWindow(windows.main);
  windows.browser = new BrowserWindow(browser_factory);
}

void SetUserEventHook(std::function<void()> hook) {
  if (auto* app = dynamic_cast<platform::Application*>(wxTheApp)) {
    app->BeforeFirstUserEvent = std::move(hook);
  }
}
}  // namespace

void CreateRemainingWindows() {
  if (remaining_windows_begun || !windows.main) return;  // or the program has ended
  remaining_windows_begun = true;
  SetUserEventHook(nullptr);
  // A window made hidden chooses the control that has the focus once it
  // shows; made while the main window is in use, it gives the focus back.
  wxWindow* const focused = wxWindow::FindFocus();
  windows.statistics = new StatisticsWindow();
  windows.time = new TimeWindow();
  windows.history = new HistoryWindow();
  windows.about = new AboutWindow();
  windows.source_fetcher = new SourceFetcherWindow();
  windows.portrait = new PortraitWindow();
  windows.bookmarks = new BookmarksWindow();
  windows.hidden_picture = new HiddenPictureWindow();
  windows.development = new DevelopmentWindow();
  windows.save_pane = new SavePaneWindow();
  windows.dovo = new DovoWindow();
  if (focused != nullptr && wxWindow::FindFocus() != focused) focused->SetFocus();
}

void CreateWindows(const WebBrowserFactory& browser_factory) {
  CreateFirstWindows(browser_factory);
  CreateRemainingWindows();
}

void StartProgram(const WebBrowserFactory& browser_factory, const std::string& start_address) {
  platform::RememberStartFolder();
  for (const char* name : {kSettingsFile, kHistoryFileAtClose, kPageCountFile}) {
    platform::RemoveLeftoverTemporaries(name);
  }
  // From the first moment: a report's message box may hold the start up.
  platform::SetTerminationHandler(EndOnSystemRequest);
  CreateFirstWindows(browser_factory);
  // The other windows are hidden until a command shows one: they are
  // made once the main window has been drawn, so it shows without waiting
  // for them, or before the user's first click, key or menu item if that
  // comes earlier.
  SetUserEventHook(CreateRemainingWindows);
  platform::AfterFirstPaint(windows.main->Surface(), CreateRemainingWindows);
  windows.main->Show();
  if (!start_address.empty()) {
    // After what the show queued (the first draw, a report the creation
    // handler raised), as a user's Go comes after the window appeared.
    wxTheApp->CallAfter([start_address] {
      platform::RunGuarded([&] {
        if (!windows.main) return;  // the program ended first
        CreateRemainingWindows();
        windows.main->SetAddress(start_address);
        windows.main->Go();
      });
    });
  }
}

namespace {
template <typename T>
void DestroyWindow(T*& window) {
  if (!window) return;
  window->Destroy();
  window = nullptr;
}
}  // namespace

void EndProgram() {
  SetUserEventHook(nullptr);
  platform::SetTerminationHandler(nullptr);
  platform::SetExceptionHandler(nullptr);
  if (windows.main) windows.main->Silence();
  if (windows.browser) windows.browser->Silence();
  DestroyWindow(windows.browser);
  DestroyWindow(windows.statistics);
  DestroyWindow(windows.time);
  DestroyWindow(windows.history);
  DestroyWindow(windows.about);
  DestroyWindow(windows.source_fetcher);
  DestroyWindow(windows.portrait);
  DestroyWindow(windows.bookmarks);
  DestroyWindow(windows.hidden_picture);
  DestroyWindow(windows.development);
  DestroyWindow(windows.save_pane);
  DestroyWindow(windows.dovo);
  DestroyWindow(windows.main);
  platform::ForgetStartFolder();
}

void EndOnSystemRequest() {
  if (windows.main) windows.main->RunCloseSequenceForSystem();
  platform::EndProcessNow();
}
