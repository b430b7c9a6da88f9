// The browser window: hosts the web control, turns its progress into the main
// window's pointer and its own caption, and after each finished download
// writes the address shown back into the main window's address box.
#pragma once

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/browserwindow/FindRow.h"
#include "browser/browserwindow/WebBrowserControl.h"
#include "browser/core/BrowserKeys.h"
#include "browser/core/BrowserState.h"
#include "browser/core/WindowInterfaces.h"
#include "browser/core/ZoomLevels.h"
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
                WindowShower& windows, LogSink& log, ZoomLevels& zoom);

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
  // A key that acts on the page shown (core/BrowserKeys.h; the main window
  // passes them on): Find opens the find row at the foot of the window,
  // FindNext and FindPrevious go to the next and previous match (opening the
  // row and searching its text when it is closed), the window coming to the
  // front with the focus in the row; the zoom keys, print and full screen.
  // false while the window is hidden or for any other key.
  bool RunPageKey(BrowserKey key);
  // The zoom in force, in percent.
  int ZoomPercent() const { return zoom_percent_; }

  // The interface levels: the header takes the top 92 pixels while visible
  // and the page area follows; the row of plain buttons with its address box;
  // the header's back, stop and forward pictures and its address box, with
  // the refresh picture apart. In full screen none of them shows until it
  // ends.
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
  // The page's address as the address boxes show it: without a user name
  // and password; none for a page whose address holds a password the user
  // typed.
  std::optional<std::string> AddressToShow();
  // A late title: the caption follows it as after the load's final report.
  void TitleChange();
  void WebProcessEnded(const std::string& reason);

  // The zoom: a step of the keys or the wheel (0: back to 100 %), kept for
  // the page's host; the host's own zoom once a page of another host loads.
  void StepZoom(int direction);
  void FollowHostZoom();
  void ApplyZoom(int percent);
  // The caption says the zoom for a moment when it is not 100 % or has just
  // changed: " - Zoom 120%" at its end.
  void ShowCaption(const std::wstring& caption);
  void NoteZoom();
  void EndZoomNote();
  std::string CaptionWithoutZoomNote() const;
  void ToggleFullScreen();

  // The page area lies between the header (while shown) and the find row
  // (while open); the find row never goes over the header or the row of
  // buttons, however small the window.
  void LayoutPageArea();
  void OpenFindRow();
  // Closes the find row (Escape, its close button, a new page); the focus
  // goes back to the page when it was in the row.
  void CloseFindRow();
  void CentreRow();
  void RowBack();
  void RowForward();
  void RowStop();
  void HeaderRefresh();
  void AddressBoxKeyDown(wxTextCtrl* box, wxKeyEvent& event);
  // Ctrl+L and Alt+D: the address box the user sees here, or the main
  // window's when none is shown; the find keys open and step the find row,
  // and Escape closes it while it has the focus; the other browser keys run
  // the main window's commands.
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
  std::unique_ptr<FindRow> find_row_;  // at the foot, closed at first
  wxRect page_area_;                   // where the layout puts the page (and the source pane)
  wxButton* row_back_button_;          // "<<"
  wxButton* row_stop_button_;          // "X"
  wxButton* row_forward_button_;       // ">>"
  wxTextCtrl* row_address_box_;
  wxButton* row_bookmark_button_;  // "Bookmark"
  wxTextCtrl* header_address_box_;
  // The address boxes' drop-downs.
  std::unique_ptr<AddressCompletion> row_completion_;
  std::unique_ptr<AddressCompletion> header_completion_;
  // The page-source pane's own popup menu: "Save to file" and "Clear".
  platform::MenuItem source_pane_menu_;

  // What the interface level shows, kept while full screen shows the page alone.
  struct LevelShows {
    bool header = false;
    bool row = false;
    bool header_controls = true;
    bool refresh = true;
  } level_shows_;
  bool source_pane_in_front_ = false;
  // What SetGrowingSourceText last left in the pane (serial 0: another text).
  uint64_t growing_serial_ = 0;
  size_t growing_size_ = 0;        // bytes of that text
  int growing_chars_ = 0;          // characters of the toolkit's buffer after it
  std::vector<SkinButton> skins_;  // back, stop, forward, refresh

  ZoomLevels& zoom_;
  std::string zoom_host_;  // the host whose zoom is in force
  int zoom_percent_ = 100;
  wxTimer zoom_note_timer_;  // ends the caption's zoom note
  std::string zoom_note_;    // " - Zoom 120%" while the caption shows it
};
