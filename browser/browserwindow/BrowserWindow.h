// The browser window: hosts the web control, turns its progress into the main
// window's pointer and its own caption, and after each finished download
// writes the address shown back into the main window's address box.
#pragma once

#include <wx/button.h>
#include <wx/textctrl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "browser/browserwindow/WebBrowserControl.h"
#include "browser/core/BrowserState.h"
#include "browser/core/WindowInterfaces.h"
#include "browser/mainwindow/AddressCompletion.h"
#include "browser/mainwindow/ControlStrip.h"
#include "browser/mainwindow/SkinButton.h"
#include "platform/form.h"
#include "platform/keys.h"
#include "platform/menus.h"

// Why the page shown is not saved as a bookmark: its address carries a
// password the user typed.
inline constexpr const char kSecretBookmarkText[] =
    "This page's address holds a password, so it is not saved as a bookmark.";

// The main window drives the page shown here (through the program block, as
// a PageWindow), and this window's progress, addresses, buttons and keys go
// to the main window's pointer, address box and commands (its ControlStrip).
class BrowserWindow : public platform::Form {
 public:
  // `strip` is the main window, which outlives this one; `state` gives the
  // interface level and keeps the page's title.
  BrowserWindow(const WebBrowserFactory& browser_factory, BrowserState& state, ControlStrip& strip,
                WindowShower& windows, LogSink& log);

  // ---- what other windows ask of it ----
  // The page: the main window's commands and the dOVO sender load and move
  // through pages here. Navigate raises the engine's refusal of an address.
  void Navigate(const std::wstring& address);
  // As Navigate, for a request whose answer no disk store may keep.
  void NavigateWithoutStoring(const std::wstring& address);
  void GoBack();
  void GoForward();
  void StopLoading();
  void Reload();
  // No more reports of the engine reach the windows: the program is ending.
  void Silence();

  // The interface levels: the header takes the top 92 pixels while visible
  // and the page area follows; the row of plain buttons with its address box;
  // the header's back, stop and forward pictures and its address box, with
  // the refresh picture apart.
  void SetHeaderVisible(bool visible);
  void SetRowVisible(bool visible);
  void SetHeaderControlsVisible(bool visible, bool refresh_visible);

  // The page-source pane, in front of the web control or behind and hidden.
  void BringSourcePaneToFront();
  void SendSourcePaneToBack();
  bool SourcePaneInFront() const { return source_pane_in_front_; }
  // The pane's text as 8-bit text: every byte value put in comes back out.
  // NUL, which the toolkit's text buffer cannot hold, shows as the symbol for
  // null (U+2400) and reads back as NUL.
  void SetSourceText(std::string_view text);
  std::string SourceText() const;
  // The pane's text set to a text that grows, as a fetched body does: the
  // pane shows the whole text as SetSourceText does, but while it still holds
  // what the last call for the same serial (never 0) left in it, only the new
  // end is added, so a body delivered piece by piece costs linear time and
  // the pane keeps no copy of it.
  void SetGrowingSourceText(std::string_view text, uint64_t serial);

 protected:
  void HandleShow() override;
  void HandleClose(wxCloseEvent& event) override;

 private:
  // The engine's reports.
  void ShowProgress(int32_t progress, int32_t progress_max);
  void DownloadComplete();
  // A late title: the caption follows it as after the load's final report.
  void TitleChange();
  void WebProcessEnded(const std::string& reason);

  void LayoutPageArea();
  void CentreRow();
  void RowBack();
  void RowForward();
  void RowStop();
  void HeaderRefresh();
  void AddressBoxKeyDown(wxTextCtrl* box, wxKeyEvent& event);
  // Ctrl+L and Alt+D: the address box the user sees here, or the main
  // window's when none is shown; the other browser keys run the main
  // window's commands.
  bool AnswerBrowserKey(const platform::KeyPress& press);
  // Saves the page shown as a bookmark file, then says so (a page whose
  // address holds a password is not saved).
  void SaveBookmark();
  // The pane's popup commands: the "Name of file" window, and emptying the pane.
  void ShowSavePaneWindow();
  void ClearSourcePane();

  BrowserState& state_;
  ControlStrip& strip_;
  WindowShower& windows_;
  LogSink& log_;

  platform::Picture* header_;  // top 92 pixels, stretched; hidden at first
  platform::Picture* header_back_button_;
  platform::Picture* header_stop_button_;
  platform::Picture* header_forward_button_;
  platform::Picture* header_refresh_button_;
  wxTextCtrl* source_pane_;  // page-source pane, behind the web control
  std::unique_ptr<WebBrowserControl> web_browser_;
  wxButton* row_back_button_;     // "<<"
  wxButton* row_stop_button_;     // "X"
  wxButton* row_forward_button_;  // ">>"
  wxTextCtrl* row_address_box_;
  wxButton* row_bookmark_button_;  // "Bookmark"
  wxTextCtrl* header_address_box_;
  // The address boxes' drop-downs.
  std::unique_ptr<AddressCompletion> row_completion_;
  std::unique_ptr<AddressCompletion> header_completion_;
  // The page-source pane's own popup menu: "Save to file" and "Clear".
  platform::MenuItem source_pane_menu_;

  bool source_pane_in_front_ = false;
  // What SetGrowingSourceText last left in the pane (serial 0: another text).
  uint64_t growing_serial_ = 0;
  size_t growing_size_ = 0;        // bytes of that text
  int growing_chars_ = 0;          // characters of the toolkit's buffer after it
  std::vector<SkinButton> skins_;  // back, stop, forward, refresh
};
