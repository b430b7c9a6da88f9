// The main window: a fixed 440 x 92 control strip with the address box, the
// navigation commands and the progress pointer, its two menus and the
// interface levels. Closing it ends the program.
#pragma once

#include <wx/textctrl.h>
#include <wx/timer.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "browser/core/BrowserKeys.h"
#include "browser/core/BrowserState.h"
#include "browser/core/WindowInterfaces.h"
#include "browser/mainwindow/AddressCompletion.h"
#include "browser/mainwindow/ControlStrip.h"
#include "browser/mainwindow/InterfaceLevels.h"
#include "browser/mainwindow/SkinButton.h"
#include "platform/form.h"
#include "platform/gauge.h"
#include "platform/keys.h"
#include "platform/menus.h"

// What the program block does for the main window.
class MainWindowOwner {
 public:
  // The surf clock and the time of day, in the time window.
  virtual void ShowTimes(const std::string& surf_time, const std::string& time_of_day) = 0;
  // The idle and message counts, in the development window.
  virtual void ShowIdleCount(int32_t count) = 0;
  virtual void ShowMessageCount(int32_t count) = 0;
  // The close sequence's first step: hides the other windows that exist.
  virtual void HideOtherWindows() = 0;
  // Destroys the windows; the program ends once they are gone.
  virtual void EndProgram() = 0;

 protected:
  ~MainWindowOwner() = default;
};

class MainWindow : public platform::Form, public ControlStrip {
 public:
  // The session's state, fresh, is read into `state` at creation and written back
  // by the close sequence; `page` is the browser window.
  MainWindow(BrowserState& state, PageWindow& page, WindowShower& windows, LogSink& log,
             MainWindowOwner& owner);
  ~MainWindow() override;

  // ---- what other windows ask of it (ControlStrip.h) ----
  // The navigation commands, as the picture buttons and the menus run them.
  // Go reads the address box: callers put the address there first, or give
  // it to Go.
  void Go();
  void Go(const std::string& address) override;
  void Back() override;
  void Forward() override;
  void Stop() override;
  void RefreshPage();
  void ChooseRefreshItem() override;
  // Puts 8-bit text into the address box (no command runs).
  void SetAddress(const std::string& address);
  void ShowPageAddress(const std::string& address) override;
  void FocusAddress() override;
  bool RunBrowserKey(BrowserKey key) override;
  int ShowProgress(int32_t progress, int32_t progress_max) override;
  int PercentDone() const override { return gauge_.PercentDone(); }
  platform::MenuItem& PopupMenu() override { return popup_menu_; }
  // The page's load progress as the last report left it (value, maximum and
  // percentage done).
  const platform::Gauge& Gauge() const { return gauge_; }
  // The main menu, its hidden items included (the bar shows the visible ones
  // unless the menu state took it off).
  platform::MenuItem& MainMenu() { return main_menu_; }

  // ---- what the program block asks of it ----
  // Stops the surf clock and the idle and message counts: the program is
  // ending and the windows they write into are going.
  void Silence();
  // The close sequence when the system ends the program: it cannot be
  // refused and no box is shown; an error goes to the log and stderr.
  void RunCloseSequenceForSystem();
  // Gives the level's parts to the browser window (also to one made after
  // this window's show); false for a level the windows do not know.
  bool ShowLevelInPage();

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
  // Escape while the box holds the user's edit: the address it showed before
  // comes back, selected (true); nothing is stopped.
  bool UndoAddressEdit(const platform::KeyPress& press);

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

  // The background's hover reset of the picture buttons' press feedback.
  void BackgroundMouseMove();

  void CountIdle();
  void CountMessage();
  void TickSurfClock();

  BrowserState& state_;
  PageWindow& page_;
  WindowShower& windows_;
  LogSink& log_;
  MainWindowOwner& owner_;

  platform::Picture* background_;
  platform::Gauge gauge_;  // below the client area, never seen
  platform::Picture* back_button_;
  platform::Picture* stop_button_;
  platform::Picture* forward_button_;
  platform::Picture* progress_track_;
  platform::Picture* progress_pointer_;  // only its left edge moves
  platform::Picture* go_button_;
  wxTextCtrl* address_box_;
  std::unique_ptr<AddressCompletion> address_completion_;  // the box's drop-down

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
  // The user has changed the box's text since the last Go or since the
  // program last put an address there, which was address_before_edit_ (the
  // page's address, when a load ended meanwhile).
  bool address_edited_ = false;
  bool setting_address_ = false;  // the program is writing the box
  std::string address_before_edit_;
  std::vector<SkinButton> skins_;  // back, stop, forward, go
};

// Said by the close that follows a failed one, which ends the program without
// writing: the files the close sequence writes (as the program names them),
// which keep what they hold.
std::string EndWithoutSavingText(const std::vector<std::string>& files);

// The pointer's left edge for a percentage done: 0 % at the track's left edge
// (5), 100 % at 405 where the 30-pixel pointer ends on the track's right edge.
constexpr int PointerLeft(int percent_done) { return percent_done * 4 + 5; }
