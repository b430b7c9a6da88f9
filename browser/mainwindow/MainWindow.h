// The main window: a fixed 440 x 92 control strip with the address box, the
// navigation commands and the progress pointer, its two menus and the
// interface levels. Closing it ends the program.
#pragma once

#include <wx/textctrl.h>
#include <wx/timer.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "browser/mainwindow/BrowserKeys.h"
#include "browser/mainwindow/InterfaceLevels.h"
#include "browser/mainwindow/SkinButton.h"
#include "platform/form.h"
#include "platform/gauge.h"
#include "platform/menus.h"

class MainWindow : public platform::Form {
 public:
  MainWindow();
  ~MainWindow() override;

  // ---- what other windows ask of it ----
  // The navigation commands, as the picture buttons and the menus run them.
  // Go reads the address box: callers put the address there first.
  void Go();
  void Back();
  void Forward();
  void Stop();
  void RefreshPage();
  // Chooses Navigate > Refresh, as the browser window's refresh picture does.
  void ChooseRefreshItem();
  // Puts 8-bit text into the address box (no command runs).
  void SetAddress(const std::string& address);
  // Brings the window to the front with the keyboard focus in the address
  // box and its text selected, ready to be typed over.
  void FocusAddress();
  // The command of a browser key, as this window's keys run it; false for a
  // key that is none of them.
  bool RunBrowserKey(BrowserKey key);
  // The page's load progress on the gauge and the pointer; returns the
  // percentage done. A negative maximum is refused with the gauge's error.
  int ShowProgress(int32_t progress, int32_t progress_max);
  // The page's load progress as the last report left it (value, maximum and
  // percentage done).
  const platform::Gauge& Gauge() const { return gauge_; }
  // The popup menu; the browser window's header and page offer it too.
  platform::MenuItem& PopupMenu() { return popup_menu_; }
  // The main menu, its hidden items included (the bar shows the visible ones
  // unless the menu state took it off).
  platform::MenuItem& MainMenu() { return main_menu_; }
  // For the history window: lists the shown entries into it, and erases them
  // all (which ends the program).
  void ListHistory();
  void ClearHistory();

  // ---- what the program block asks of it ----
  // The application-wide report of an error: a message box and a log line.
  void ReportError(const std::string& message);
  // Stops the surf clock and the idle and message counts: the program is
  // ending and the windows they write into are going.
  void Silence();
  // The close sequence when the system ends the program: it cannot be
  // refused and no box is shown; an error goes to the log and stderr.
  void RunCloseSequenceForSystem();

 protected:
  void HandleShow() override;
  void HandleClose(wxCloseEvent& event) override;

 private:
  void ReadStateAndSkin();
  void RunCloseSequence();
  // The files the close sequence writes now.
  std::vector<std::string> CloseSequenceFiles() const;
  void BuildMenus();
  void ApplyLevel(int level);
  void AddressBoxKeyDown(wxKeyEvent& event);
  void AddressBoxKeyUp(wxKeyEvent& event);

  // Menu commands.
  void ShowBrowser();
  void ToggleMenuState();
  void Exit();
  void OpenHelp();
  // The level commands: the main menu's and the popup's forms differ in
  // what they do to the header's controls (InterfaceLevels.h).
  void LevelDownFromMainMenu();
  void LevelUpFromMainMenu();
  void LevelDownFromPopup();
  void LevelUpFromPopup();
  void RunLevelCommand(LevelCommand command);
  void ShowLevelViews(const LevelViews& views);
  void RaiseTestException();

  // Press feedback of the picture buttons, and the background's hover reset.
  void ButtonMouseDown(SkinButton& button, platform::MouseButton mouse, bool any_button);
  void ButtonMouseUp(SkinButton& button, platform::MouseButton mouse, bool any_button);
  void BackgroundMouseMove();
  SkinButton& SkinOf(platform::Picture* button);

  void CountIdle();
  void CountMessage();
  void TickSurfClock();

  platform::Picture* background_;
  platform::Gauge gauge_;  // below the client area, never seen
  platform::Picture* back_button_;
  platform::Picture* stop_button_;
  platform::Picture* forward_button_;
  platform::Picture* progress_track_;
  platform::Picture* progress_pointer_;  // only its left edge moves
  platform::Picture* go_button_;
  wxTextCtrl* address_box_;

  wxTimer surf_timer_;  // the surf clock, once a second from creation on

  // The main menu and the items the popup's repeat by clicking them.
  platform::MenuItem main_menu_;
  platform::MenuItem *show_browser_item_, *menu_state_item_, *refresh_item_, *time_item_,
      *history_item_, *get_source_item_, *visited_pages_item_, *help_item_, *about_item_;
  // The popup menu; the browser window's header and page name it too.
  platform::MenuItem popup_menu_;

  wxMenuBar* menu_bar_ = nullptr;  // the main menu as shown; kept when taken off
  // What creation could read, for the close sequence: the settings are written
  // back only when they were read (the close never writes values the program
  // never had), and this run's history entries start at this index.
  bool settings_read_ = false;
  size_t run_history_start_ = 0;
  // Set once a close sequence failed and was reported.
  bool close_failed_ = false;
  // Whether the Enter being released was pressed in the address box.
  bool enter_pressed_in_address_box_ = false;
  std::optional<SkinButton> go_skin_, back_skin_, stop_skin_, forward_skin_;
};

// Said by the close that follows a failed one, which ends the program without
// writing: the files the close sequence writes (as the program names them),
// which keep what they hold.
std::string EndWithoutSavingText(const std::vector<std::string>& files);

// The pointer's left edge for a percentage done: 0 % at the track's left edge
// (5), 100 % at 405 where the 30-pixel pointer ends on the track's right edge.
constexpr int PointerLeft(int percent_done) { return percent_done * 4 + 5; }
