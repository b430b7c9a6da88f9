// The program block: the one owner of the windows and of the session's
// state. It makes the windows in their fixed order, hands each the small
// interfaces it needs (core/WindowInterfaces.h), answers those interfaces by
// passing each request to the window that takes it, and ends the program once
// the main window has closed.
#pragma once

#include <optional>
#include <string>

#include "browser/Windows.h"
#include "browser/browserwindow/WebBrowserControl.h"
#include "browser/core/BrowserState.h"
#include "browser/core/WindowInterfaces.h"
#include "browser/core/ZoomLevels.h"
#include "browser/mainwindow/MainWindow.h"

// The real engine's web control. When pages cannot run in the engine's
// sandbox on this machine, the log says why once the windows exist.
std::unique_ptr<WebBrowserControl> CreateEngineBrowserControl(wxWindow* parent, LogSink& log);
// What the start says in message boxes before any window shows, so that the
// user's first keys go to the main window, not into a box: run as root, the
// first start in an installation says that pages are not confined; a data or
// cache folder that cannot keep what pages store is said once per run.
void ShowStartNotices();

class Program final : private PageWindow,
                      private LogSink,
                      private WindowShower,
                      private MainWindowOwner {
 public:
  Program() = default;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  // The windows must be gone (End) before the program block goes.
  ~Program();

  // The whole start: removes what an interrupted write left behind, asks the
  // system to tell the program when it must end, creates the windows in the
  // order of Windows' members (the main window first; it becomes the
  // application's main window) and shows the main window. The main window
  // alone is made before the show; the others, hidden until a command shows
  // one, once the main window has been drawn or before the user's first
  // click, key or menu item, whichever comes first (the browser window
  // during the show when the settings show it at the start). A start
  // address (1252 text) then goes into the main window's address box and Go
  // runs, as a user's Go does, once the events the start queued have been
  // handled; its errors reach the error report.
  void Start(const WebBrowserFactory& browser_factory, const std::string& start_address = "");

  // Creates every window at once in the order of Windows' members, as the
  // start does, and shows none: for the tools that picture or time the windows.
  void CreateWindows(const WebBrowserFactory& browser_factory);

  // Makes the windows that Start left for later, unless they exist (or the
  // program has ended): for whatever needs all of them now.
  void CreateRemainingWindows();

  // Destroys every window; the message loop ends once they are gone.
  // Everything that could still reach across windows (the surf clock, the
  // engine's reports, the application's idle and message events) is silenced
  // first, because the windows go one by one.
  void End();

  // The system asks the program to end (log-off, SIGTERM, SIGINT): the close
  // sequence runs as for a close that cannot be refused, then the process
  // ends at once with exit code 0, whatever nested loop (a message box) is
  // running.
  void EndOnSystemRequest();

  // The application-wide report of an error: a message box and a log line.
  void ReportError(const std::string& error_text);

  // A factory whose controls create their engine (`engine_factory`) once the
  // main window has drawn for the first time, or when a command needs it
  // first; the other windows are made before it, so the engine's first
  // reports reach them.
  WebBrowserFactory EngineAfterMainWindowDrawn(WebBrowserFactory engine_factory);

  // The development window's log, for what is made outside the windows.
  LogSink& Log() { return *this; }

  // For the tools and tests that look into the running program.
  const Windows& windows() const { return windows_; }
  BrowserState& state() { return state_; }

 private:
  void CreateMainWindow(const WebBrowserFactory& browser_factory);
  // The browser window, unless it exists; it shows the main window's level.
  void CreateBrowserWindow();
  // The browser window for a command that needs it: made first if need be
  // (none once the program has ended).
  BrowserWindow* Browser();

  // PageHost and PageWindow: the browser window.
  void ShowPage() override;
  void HidePage() override;
  void SetPageCaption(const std::string& caption) override;
  void Navigate(const std::wstring& address) override;
  void NavigateWithoutStoring(const std::wstring& address) override;
  void GoBack() override;
  void GoForward() override;
  void StopLoading() override;
  void Reload() override;
  void SetRowVisible(bool visible) override;
  void SetHeaderVisible(bool visible) override;
  void SetHeaderControlsVisible(bool visible, bool refresh_visible) override;
  bool RunPageKey(BrowserKey key) override;
  std::string SourceText() const override;
  void SetGrowingSourceText(std::string_view text, uint64_t serial) override;
  void BringSourcePaneToFront() override;
  // LogSink: the development window's log; lines that come before it exists
  // are not kept.
  void AddLogLine(const std::string& line) override;
  // WindowShower: the windows made after the main window's first draw are
  // made first if need be.
  void ShowWindow(ToolWindow window) override;
  // MainWindowOwner.
  void ShowTimes(const std::string& surf_time, const std::string& time_of_day) override;
  void ShowIdleCount(int32_t count) override;
  void ShowMessageCount(int32_t count) override;
  void HideOtherWindows() override;
  void EndProgram() override { End(); }

  Windows windows_;
  BrowserState state_;
  // The zoom kept per site, in the installation's engine data folder.
  std::optional<ZoomLevels> zoom_;
  // Whether the windows after the first two are made or being made (a
  // window's creation may run a nested loop, in which the user's first click
  // comes).
  bool remaining_windows_begun_ = false;
  // The browser window's web control is made with this, once the window is.
  WebBrowserFactory browser_factory_;
  // Whether the main window has drawn: a browser window made later starts its
  // engine at once.
  bool main_window_drawn_ = false;
};
