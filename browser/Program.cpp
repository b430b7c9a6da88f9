#include "browser/Program.h"

#include <wx/app.h>

#include <functional>

#include "browser/browserwindow/BrowserWindow.h"
#include "browser/browserwindow/DeferredBrowserControl.h"
#include "browser/browserwindow/SavePaneWindow.h"
#include "browser/core/DevelopmentWindow.h"
#include "browser/core/ErrorReport.h"
#include "browser/core/LineFile.h"
#include "browser/core/Secrets.h"
#include "browser/core/StateFiles.h"
#include "browser/engine/EngineFolders.h"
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
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/startfolder.h"

namespace {
void SetUserEventHook(std::function<void()> hook) {
  if (auto* app = dynamic_cast<platform::Application*>(wxTheApp)) {
    app->BeforeFirstUserEvent = std::move(hook);
  }
}
}  // namespace

Program::~Program() { End(); }

void Program::CreateMainWindow(const WebBrowserFactory& browser_factory) {
  // Each start is a session of its own; the main window reads the files.
  state_ = BrowserState{};
  zoom_.emplace(EngineDataFolder() / kZoomLevelsFileName);
  remaining_windows_begun_ = false;
  main_window_drawn_ = false;
  browser_factory_ = browser_factory;
  // Errors reach one handler from the start, even those raised while the
  // main window itself is being created.
  platform::SetExceptionHandler([this](const std::string& message) { ReportError(message); });
  windows_.main = new MainWindow(state_, *this, *this, *this, *this);
  wxTheApp->SetTopWindow(windows_.main);
}

void Program::CreateBrowserWindow() {
  if (windows_.browser || !windows_.main) return;
  windows_.browser =
      new BrowserWindow(browser_factory_, state_, *windows_.main, *this, *this, *zoom_);
  windows_.main->ShowLevelInPage();
}

BrowserWindow* Program::Browser() {
  CreateBrowserWindow();
  return windows_.browser;
}

void Program::CreateRemainingWindows() {
  if (remaining_windows_begun_ || !windows_.main) return;  // or the program has ended
  remaining_windows_begun_ = true;
  SetUserEventHook(nullptr);
  // A window made hidden chooses the control that has the focus once it
  // shows; made while the main window is in use, it gives the focus back.
  wxWindow* const focused = wxWindow::FindFocus();
  MainWindow& navigator = *windows_.main;
  CreateBrowserWindow();
  windows_.statistics = new StatisticsWindow(state_);
  windows_.time = new TimeWindow(*this, *this);
  windows_.history = new HistoryWindow(state_, [this] {
    if (windows_.main) windows_.main->Close();
  });
  windows_.about = new AboutWindow(navigator, *this, *this);
  windows_.source_fetcher = new SourceFetcherWindow(*this);
  windows_.portrait = new PortraitWindow();
  windows_.bookmarks = new BookmarksWindow(navigator);
  windows_.hidden_picture = new HiddenPictureWindow(navigator);
  windows_.development = new DevelopmentWindow();
  windows_.save_pane = new SavePaneWindow(*this);
  windows_.dovo = new DovoWindow(*this, state_);
  if (focused != nullptr && wxWindow::FindFocus() != focused) focused->SetFocus();
}

void Program::CreateWindows(const WebBrowserFactory& browser_factory) {
  CreateMainWindow(browser_factory);
  CreateRemainingWindows();
}

void Program::Start(const WebBrowserFactory& browser_factory, const std::string& start_address) {
  platform::RememberStartFolder();
  for (const char* name : {kSettingsFile, kHistoryFileAtClose, kPageCountFile}) {
    platform::RemoveLeftoverTemporaries(name);
  }
  RemoveLeftoverLineFileTemporaries(EngineDataFolder() / kZoomLevelsFileName);
  // From the first moment: a report's message box may hold the start up.
  platform::SetTerminationHandler([this] { EndOnSystemRequest(); });
  CreateMainWindow(browser_factory);
  // The other windows are hidden until a command shows one: they are
  // made once the main window has been drawn, so it shows without waiting
  // for them, or before the user's first click, key or menu item if that
  // comes earlier.
  SetUserEventHook([this] { CreateRemainingWindows(); });
  platform::AfterFirstPaint(windows_.main->Surface(), [this] {
    main_window_drawn_ = true;
    CreateRemainingWindows();
  });
  windows_.main->Show();
  if (!start_address.empty()) {
    // After what the show queued (the first draw, a report the creation
    // handler raised), as a user's Go comes after the window appeared.
    wxTheApp->CallAfter([this, start_address] {
      platform::RunGuarded([&] {
        if (!windows_.main) return;  // the program ended first
        CreateRemainingWindows();
        windows_.main->Go(start_address);
      });
    });
  }
}

WebBrowserFactory Program::EngineAfterMainWindowDrawn(WebBrowserFactory engine_factory) {
  return [this, engine_factory](wxWindow* parent) -> std::unique_ptr<WebBrowserControl> {
    auto control = std::make_unique<DeferredBrowserControl>(parent, engine_factory,
                                                            [this] { CreateRemainingWindows(); });
    if (!windows_.main) {
      control->CreateEngine();
    } else if (main_window_drawn_) {
      control->CreateEngineSoon();  // after the windows being made now
    } else {
      control->CreateEngineAfterFirstPaint(windows_.main->Surface());
    }
    return control;
  };
}

namespace {
template <typename T>
void DestroyWindow(T*& window) {
  if (!window) return;
  window->Destroy();
  window = nullptr;
}
}  // namespace

void Program::End() {
  if (!windows_.main) return;
  SetUserEventHook(nullptr);
  platform::SetTerminationHandler(nullptr);
  platform::SetExceptionHandler(nullptr);
  windows_.main->Silence();
  if (windows_.browser) windows_.browser->Silence();
  DestroyWindow(windows_.browser);
  DestroyWindow(windows_.statistics);
  DestroyWindow(windows_.time);
  DestroyWindow(windows_.history);
  DestroyWindow(windows_.about);
  DestroyWindow(windows_.source_fetcher);
  DestroyWindow(windows_.portrait);
  DestroyWindow(windows_.bookmarks);
  DestroyWindow(windows_.hidden_picture);
  DestroyWindow(windows_.development);
  DestroyWindow(windows_.save_pane);
  DestroyWindow(windows_.dovo);
  DestroyWindow(windows_.main);
  platform::ForgetStartFolder();
}

void Program::EndOnSystemRequest() {
  if (windows_.main) windows_.main->RunCloseSequenceForSystem();
  platform::EndProcessNow();
}

void Program::ReportError(const std::string& error_text) {
  // An error may quote an address that carries a password.
  const std::string message = MaskSecrets(error_text);
  platform::ShowMessage(ErrorMessageFor(message));
  // Errors during the main window's creation come before the log exists.
  AddLogLine(message);
}

// ---- the browser window, for the others ----
void Program::ShowPage() {
  // Also as the main window shows, when the settings say so.
  if (BrowserWindow* browser = Browser()) browser->Show();
}
void Program::HidePage() {
  if (windows_.browser) windows_.browser->Hide();
}
void Program::SetPageCaption(const std::string& caption) {
  if (windows_.browser) windows_.browser->SetCaption(caption);
}
void Program::Navigate(const std::wstring& address) {
  if (BrowserWindow* browser = Browser()) browser->Navigate(address);
}
void Program::NavigateWithoutStoring(const std::wstring& address) {
  if (BrowserWindow* browser = Browser()) browser->NavigateWithoutStoring(address);
}
void Program::GoBack() {
  if (BrowserWindow* browser = Browser()) browser->GoBack();
}
void Program::GoForward() {
  if (BrowserWindow* browser = Browser()) browser->GoForward();
}
void Program::StopLoading() {
  if (BrowserWindow* browser = Browser()) browser->StopLoading();
}
void Program::Reload() {
  if (BrowserWindow* browser = Browser()) browser->Reload();
}
void Program::SetRowVisible(bool visible) {
  if (windows_.browser) windows_.browser->SetRowVisible(visible);
}
void Program::SetHeaderVisible(bool visible) {
  if (windows_.browser) windows_.browser->SetHeaderVisible(visible);
}
void Program::SetHeaderControlsVisible(bool visible, bool refresh_visible) {
  if (windows_.browser) windows_.browser->SetHeaderControlsVisible(visible, refresh_visible);
}
bool Program::RunPageKey(BrowserKey key) {
  // A browser window not made yet is not shown: no page key acts on it.
  return windows_.browser != nullptr && windows_.browser->RunPageKey(key);
}
std::string Program::SourceText() const {
  return windows_.browser ? windows_.browser->SourceText() : std::string();
}
void Program::SetGrowingSourceText(std::string_view text, uint64_t serial) {
  if (windows_.browser) windows_.browser->SetGrowingSourceText(text, serial);
}
void Program::BringSourcePaneToFront() {
  if (windows_.browser) windows_.browser->BringSourcePaneToFront();
}

// ---- the log, the shown windows and the main window's displays ----
void Program::AddLogLine(const std::string& line) {
  if (windows_.development) windows_.development->AddLogLine(line);
}

void Program::ShowWindow(ToolWindow window) {
  CreateRemainingWindows();
  switch (window) {
    case ToolWindow::Statistics:
      if (windows_.statistics) windows_.statistics->ShowCounts();
      return;
    case ToolWindow::Time:
      if (windows_.time) windows_.time->Show();
      return;
    case ToolWindow::History:
      if (windows_.history) windows_.history->Show();
      return;
    case ToolWindow::SourceFetcher:
      if (windows_.source_fetcher) windows_.source_fetcher->Show();
      return;
    case ToolWindow::Dovo:
      if (windows_.dovo) windows_.dovo->Show();
      return;
    case ToolWindow::Bookmarks:
      if (windows_.bookmarks) windows_.bookmarks->Show();
      return;
    case ToolWindow::About:
      if (windows_.about) windows_.about->Show();
      return;
    case ToolWindow::Portrait:
      if (windows_.portrait) windows_.portrait->Show();
      return;
    case ToolWindow::HiddenPicture:
      if (windows_.hidden_picture) windows_.hidden_picture->Show();
      return;
    case ToolWindow::Development:
      if (windows_.development) windows_.development->Show();
      return;
    case ToolWindow::SavePane:
      if (windows_.save_pane) windows_.save_pane->Show();
      return;
  }
}

void Program::ShowTimes(const std::string& surf_time, const std::string& time_of_day) {
  // The clock runs from the main window's creation; ticks that come while the
  // time window does not exist yet (in a report's message box during
  // creation) count without being shown.
  if (windows_.time) windows_.time->ShowTimes(surf_time, time_of_day);
}

void Program::ShowIdleCount(int32_t count) {
  if (windows_.development) windows_.development->ShowIdleCount(count);
}

void Program::ShowMessageCount(int32_t count) {
  if (windows_.development) windows_.development->ShowMessageCount(count);
}

void Program::HideOtherWindows() {
  // The system may end the program while the windows are still being created
  // (in a report's message box): the ones that exist are hidden.
  for (platform::Form* window : std::initializer_list<platform::Form*>{
           windows_.browser, windows_.statistics, windows_.time, windows_.history, windows_.about,
           windows_.source_fetcher, windows_.portrait, windows_.bookmarks}) {
    if (window) window->Hide();
  }
}
