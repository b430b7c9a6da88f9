// What one window may ask of the others. The program block makes the windows
// and hands each, through its constructor, the few of these it needs; no
// window knows another's class.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "browser/core/BrowserKeys.h"

// Goes to an address as the user's Go does: the address goes into the main
// window's address box, then Go runs (counted, kept in the history).
class Navigator {
 public:
  virtual void Go(const std::string& address) = 0;

 protected:
  ~Navigator() = default;
};

// The development window's log.
class LogSink {
 public:
  virtual void AddLogLine(const std::string& line) = 0;

 protected:
  ~LogSink() = default;
};

// The browser window as the windows that put something into it use it.
class PageHost {
 public:
  virtual void ShowPage() = 0;
  virtual void HidePage() = 0;
  virtual void SetPageCaption(const std::string& caption) = 0;
  // Loads an address whose answer no disk store may keep; not counted, not
  // kept in the history.
  virtual void NavigateWithoutStoring(const std::wstring& address) = 0;
  // The page-source pane: its text as 8-bit text, a growing text put into
  // it (as the browser window's SetGrowingSourceText), and bringing it in
  // front of the page.
  virtual std::string SourceText() const = 0;
  virtual void SetGrowingSourceText(std::string_view text, uint64_t serial) = 0;
  virtual void BringSourcePaneToFront() = 0;

 protected:
  ~PageHost() = default;
};

// The browser window as the main window drives it: the page's commands and
// the interface levels' parts of the window.
class PageWindow : public PageHost {
 public:
  // Raises the engine's refusal of an address.
  virtual void Navigate(const std::wstring& address) = 0;
  virtual void GoBack() = 0;
  virtual void GoForward() = 0;
  virtual void StopLoading() = 0;
  virtual void Reload() = 0;
  virtual void SetRowVisible(bool visible) = 0;
  virtual void SetHeaderVisible(bool visible) = 0;
  virtual void SetHeaderControlsVisible(bool visible, bool refresh_visible) = 0;
  // A key that acts on the page shown (find, zoom, print); false when no
  // page is shown or the key is none of them.
  virtual bool RunPageKey(BrowserKey key) = 0;

 protected:
  ~PageWindow() = default;
};

// The windows that a command only shows.
enum class ToolWindow {
  Statistics,  // shown with the counts read afresh
  Time,
  History,
  SourceFetcher,
  Dovo,
  Bookmarks,
  About,
  Portrait,
  HiddenPicture,
  Development,
  SavePane,
};

class WindowShower {
 public:
  virtual void ShowWindow(ToolWindow window) = 0;

 protected:
  ~WindowShower() = default;
};
