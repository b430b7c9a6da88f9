// The embedded web browser: its operations, two properties and its events.
// Texts cross as wide strings; callers convert from and to the program's
// 8-bit text. An operation the engine refuses throws at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "browser/core/ErrorReport.h"  // the refusal's text

class wxWindow;

// A search in the page: a new text from the first match on, or the next or
// previous match of the text searched last.
enum class FindStep { First, Next, Previous };

class WebBrowserControl {
 public:
  virtual ~WebBrowserControl() = default;

  // The window that shows the page; its owner places it.
  virtual wxWindow* Window() = 0;

  // Returns without waiting for the page; progress and completion arrive
  // later. An address the engine refuses raises "Odefinierat fel".
  virtual void Navigate(const std::wstring& address) = 0;
  // As Navigate, for an address that carries a password: the engine keeps the
  // request and its answer out of every store it writes to disk.
  virtual void NavigateWithoutStoring(const std::wstring& address) = 0;
  virtual void GoBack() = 0;
  virtual void GoForward() = 0;
  virtual void Stop() = 0;
  virtual void Refresh() = 0;

  // The page's zoom: 1.0 is 100 %. It stays in force on the next pages until
  // changed.
  virtual void SetZoom(double factor) = 0;
  // The desktop's print dialog for the page, returning when it closes; the
  // print goes on after it.
  virtual void Print() = 0;
  // Looks for text in the page shown, whatever its letters' case, wrapping
  // around at either end: First highlights every match and selects and
  // scrolls to the first in the page; Next and Previous move to another match
  // of the text that First last looked for. Each is answered by
  // OnFindMatches, counted afresh: the page may have changed since.
  virtual void Find(const std::wstring& text, FindStep step) = 0;
  // Ends the search: no match stays highlighted.
  virtual void FinishFind() = 0;

  virtual std::wstring LocationURL() = 0;   // address of the page shown
  virtual std::wstring LocationName() = 0;  // title of the page shown

  std::function<void(int32_t progress, int32_t progress_max)> OnProgressChange;
  std::function<void()> OnDownloadComplete;
  // The page shown changed its title after its download completed (pages
  // often set it late, or change it while they are shown).
  std::function<void()> OnTitleChange;
  // A right click on the page: the owner shows its popup menu instead of the
  // engine's own.
  std::function<void()> OnContextMenu;
  // The engine's process for the page ended (it crashed, ran out of memory or
  // was killed): the control shows a short page of its own, and the next
  // Navigate or Refresh loads again. reason says why, for the user.
  std::function<void(const std::string& reason)> OnWebProcessEnded;
  // The wheel turned over the page with Ctrl held: steps up (+1) or down (-1).
  // The page does not scroll.
  std::function<void(int steps)> OnZoomWheel;
  // A new page began to load in place of the one shown (the user's command or
  // the page's own navigation; not a move within the page).
  std::function<void()> OnLoadStarted;
  // How many matches of the text of the last Find(..., First) the page holds;
  // answers come in the order of the Find calls. more: counting stopped at
  // match_count, and the page holds more.
  std::function<void(int match_count, bool more)> OnFindMatches;
  // The file "Print to File" proposes for a print of the page (the user's or
  // the page's own), asked as each print dialog opens; the owner knows what a
  // title may not show. Unset or empty, the engine's dialog proposes its own.
  std::function<std::filesystem::path()> ProposePrintFile;

  // No more reports reach the owner: it is going away.
  void Silence() {
    OnProgressChange = nullptr;
    OnDownloadComplete = nullptr;
    OnTitleChange = nullptr;
    OnContextMenu = nullptr;
    OnWebProcessEnded = nullptr;
    OnZoomWheel = nullptr;
    OnLoadStarted = nullptr;
    OnFindMatches = nullptr;
    ProposePrintFile = nullptr;
  }
};

using WebBrowserFactory = std::function<std::unique_ptr<WebBrowserControl>(wxWindow* parent)>;
