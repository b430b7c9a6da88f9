// The main window: a fixed 440 x 92 control strip with the address box, the
// navigation commands and the progress pointer, its two menus and the
// interface levels. Closing it ends the program.
#pragma once

#include <wx/textctrl.h>
#include <wx/timer.h>

#include <optional>

#include "browser/mainwindow/SkinButton.h"
#include "platform/form.h"
#include "platform/gauge.h"
#include "platform/menus.h"

class MainWindow : public platform::Form {
 public:
  MainWindow();
  ~MainWindow() override;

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

  // The main menu and its items.
  platform::MenuItem main_menu_;
  platform::MenuItem *file_menu_, *show_browser_item_, *menu_state_item_, *exit_item_;
  platform::MenuItem *navigate_menu_, *back_item_, *forward_item_, *stop_item_, *refresh_item_;
  platform::MenuItem *features_menu_, *time_item_, *history_item_, *get_source_item_,
      *dovo_settings_item_, *visited_pages_item_, *level_down_item_, *level_up_item_;
  platform::MenuItem* bookmarks_item_;
  platform::MenuItem *about_menu_, *help_item_, *about_item_, *raise_exception_item_;
  // The popup menu; the browser window's header and page name it too.
  platform::MenuItem popup_menu_;
  platform::MenuItem *popup_file_menu_, *popup_show_browser_item_, *popup_menu_state_item_,
      *popup_exit_item_;
  platform::MenuItem *popup_navigate_menu_, *popup_back_item_, *popup_forward_item_,
      *popup_stop_item_, *popup_refresh_item_;
  platform::MenuItem *popup_features_menu_, *popup_time_item_, *popup_history_item_,
      *popup_get_source_item_, *popup_dovo_settings_item_, *popup_visited_pages_item_;
  platform::MenuItem* popup_bookmarks_item_;
  platform::MenuItem *popup_about_menu_, *popup_help_item_, *popup_about_item_;
  platform::MenuItem *popup_level_down_item_, *popup_level_up_item_;

  // The navigation commands; other windows run them through these handlers.
  void Go();
  void Back();
  void Forward();
  void Stop();
  void RefreshPage();
  void AddressBoxKeyDown(wxKeyEvent& event);
  void AddressBoxKeyUp(wxKeyEvent& event);
  void MovePointerToGauge();

  // Menu commands.
  void ShowBrowser();
  void ToggleMenuState();
  void Exit();
  void OpenHelp();
  // The level commands: the main menu's and the popup's forms differ in
  // what they do to the header's controls.
  void LevelDownFromMainMenu();
  void LevelUpFromMainMenu();
  void LevelDownFromPopup();
  void LevelUpFromPopup();
  void RaiseTestException();

  // Press feedback of the picture buttons, and the background's hover reset.
  void ButtonMouseDown(SkinButton& button, platform::MouseButton mouse, bool any_button);
  void ButtonMouseUp(SkinButton& button, platform::MouseButton mouse, bool any_button);
  void BackgroundMouseMove();
  SkinButton& SkinOf(platform::Picture* button);

  void ReportError(const std::string& message);
  void CountIdle();
  void CountMessage();
  void TickSurfClock();

  // Stops the surf clock and the idle and message counts: the program is
  // ending and the windows they write into are going.
  void Silence();
  // The close sequence when the system ends the program: it cannot be
  // refused and no box is shown; an error goes to the log and stderr.
  void RunCloseSequenceForSystem();

  // For the history window: list the shown entries, and erase them all.
  void ListHistory();
  void ClearHistory();

 protected:
  void HandleShow() override;
  void HandleClose(wxCloseEvent& event) override;

 private:
  void ReadStateAndSkin();
  void RunCloseSequence();
  void BuildMenus();
  void ApplyLevel(int level);

  wxMenuBar* menu_bar_ = nullptr;  // the main menu as shown; kept when taken off
  // What creation could read, for the close sequence: the settings are written
  // back only when they were read (the close never writes values the program
  // never had), and this run's history entries start at this index.
  bool settings_read_ = false;
  // Whether the Enter being released was pressed in the address box.
  bool enter_pressed_in_address_box_ = false;
  size_t run_history_start_ = 0;
  std::optional<SkinButton> go_skin_, back_skin_, stop_skin_, forward_skin_;
};

// Asked when the close sequence fails, so a close that keeps failing cannot
// trap the user; what was written before the failure stays written.
inline constexpr const char kCloseAnywayQuestion[] =
    "Kelvorant could not save all of its files. Close it anyway?";

// The pointer's left edge for a percentage done: 0 % at the track's left edge
// (5), 100 % at 405 where the 30-pixel pointer ends on the track's right edge.
constexpr int PointerLeft(int percent_done) { return percent_done * 4 + 5; }
