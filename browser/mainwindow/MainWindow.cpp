#include "browser/mainwindow/MainWindow.h"

#include <wx/datetime.h>

#include <algorithm>
#include <cstdio>

#include "browser/core/AddressParts.h"
#include "browser/core/Secrets.h"
#include "browser/core/StateFiles.h"
#include "browser/core/SurfClock.h"
#include "browser/mainwindow/BuiltinPictures.h"
#include "platform/accessibility.h"
#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/shell.h"

namespace {
constexpr int kClientWidth = 440;
constexpr int kClientHeight = 92;
constexpr char kFirstAddress[] = "http://";
}  // namespace

MainWindow::MainWindow(BrowserState& state, PageWindow& page, WindowShower& windows, LogSink& log,
                       MainWindowOwner& owner)
    : platform::Form("Kelvorant Beta 1.6", wxPoint(308, 149), wxSize(kClientWidth, kClientHeight),
                     platform::Border::FixedMinimize, true),
      state_(state),
      page_(page),
      windows_(windows),
      log_(log),
      owner_(owner) {
  platform::GraphicSurface* s = Surface();
  background_ = s->AddPicture(wxRect(0, 0, kClientWidth, kClientHeight), "Background");
  background_->SetBitmap(builtin::BevelPanel(kClientWidth, kClientHeight));
  background_->OnMouseMove = [this] { BackgroundMouseMove(); };
  back_button_ = s->AddPictureButton(wxRect(80, 64, 85, 25), "Back", builtin::BackButton(),
                                     [this] { Back(); });
  stop_button_ = s->AddPictureButton(wxRect(180, 64, 85, 25), "Stop", builtin::StopButton(),
                                     [this] { Stop(); });
  forward_button_ = s->AddPictureButton(wxRect(280, 64, 85, 25), "Forward",
                                        builtin::ForwardButton(), [this] { Forward(); });
  progress_track_ = s->AddPicture(wxRect(5, 40, 430, 20), "Progress track");
  progress_track_->SetBitmap(builtin::ProgressTrack());
  progress_pointer_ = s->AddPicture(wxRect(5, 40, 30, 20), "Progress");
  progress_pointer_->SetBitmap(builtin::ProgressPointer());
  progress_pointer_->ShowValue(0, 100);  // read as a progress bar, in percent
  go_button_ =
      s->AddPictureButton(wxRect(352, 8, 75, 21), "Go", builtin::GoButton(), [this] { Go(); });
  address_box_ = new wxTextCtrl(s, wxID_ANY, kFirstAddress, wxPoint(8, 7), wxSize(329, 19));
  address_before_edit_ = kFirstAddress;
  platform::NameControl(address_box_, "Address");
  address_box_->Bind(wxEVT_KEY_DOWN, &MainWindow::AddressBoxKeyDown, this);
  address_box_->Bind(wxEVT_KEY_UP, &MainWindow::AddressBoxKeyUp, this);
  address_box_->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
    event.Skip();
    if (!setting_address_) address_edited_ = true;
  });
  address_completion_ = std::make_unique<AddressCompletion>(
      address_box_, state_.history, [this](const std::string& address) { Go(address); });
  // Tab goes from the address box to the buttons as they read left to right,
  // top row first.
  s->SetKeyboardOrder({go_button_, back_button_, stop_button_, forward_button_});

  // Go reacts to any mouse button, the others to the left one only.
  skins_.emplace_back(back_button_, "imgs\\rew-but.bmp", "imgs\\rew-but-active.bmp");
  skins_.emplace_back(stop_button_, "imgs\\s-but.bmp", "imgs\\s-but-active.bmp");
  skins_.emplace_back(forward_button_, "imgs\\f-but.bmp", "imgs\\f-but-active.bmp");
  skins_.emplace_back(go_button_, "imgs\\go-but.bmp", "imgs\\go-but-active.bmp");
  for (const SkinButton& skin : skins_) {
    const SkinMouse mouse = skin.Picture() == go_button_ ? SkinMouse::Any : SkinMouse::Left;
    skin.FollowMouse(mouse, mouse);
  }

  BuildMenus();
  // Escape closes the box's drop-down, when open, then undoes the user's
  // edit of the box, before it stops loading.
  platform::AnswerKeysBeforeFocus(this, [this](const platform::KeyPress& press) {
    return address_completion_->TakeKey(press) || UndoAddressEdit(press) ||
           RunBrowserKey(BrowserKeyFor(press));
  });
  SetClientSize(kClientWidth, kClientHeight);
  address_box_->SetFocus();

  surf_timer_.SetOwner(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { TickSurfClock(); });
  surf_timer_.Start(1000);
  if (auto* app = dynamic_cast<platform::Application*>(wxTheApp)) {
    app->OnIdle = [this] { CountIdle(); };
    app->OnMessage = [this] { CountMessage(); };
  }

  // Like any creation handler, an error here is reported and creation goes on
  // with what was set so far.
  platform::RunGuarded([this] { ReadStateAndSkin(); });
  run_history_start_ = state_.history.size();
}

MainWindow::~MainWindow() {
  Silence();
  // Taken off at start with menu state "1": the frame does not own it then.
  if (GetMenuBar() != menu_bar_) delete menu_bar_;
}

void MainWindow::BuildMenus() {
  using platform::MenuItem;
  MenuItem& m = main_menu_;
  MenuItem* file_menu = m.Add("File");
  show_browser_item_ = file_menu->Add("Show the webbrowser", [this] { ShowBrowser(); });
  menu_state_item_ = file_menu->Add("Change the menu state", [this] { ToggleMenuState(); });
  file_menu->Add("Exit", [this] { Exit(); });
  MenuItem* navigate_menu = m.Add("Navigate");
  navigate_menu->Add("Back", [this] { Back(); });
  navigate_menu->Add("Forwad", [this] { Forward(); });
  navigate_menu->Add("Stop", [this] { Stop(); });
  refresh_item_ = navigate_menu->Add("Refresh", [this] { RefreshPage(); });
  MenuItem* features_menu = m.Add("Features");
  time_item_ = features_menu->Add("Time", [this] { windows_.ShowWindow(ToolWindow::Time); });
  history_item_ =
      features_menu->Add("History", [this] { windows_.ShowWindow(ToolWindow::History); });
  get_source_item_ =
      features_menu->Add("Get source", [this] { windows_.ShowWindow(ToolWindow::SourceFetcher); });
  features_menu->Add("dOVO settings", [this] { windows_.ShowWindow(ToolWindow::Dovo); });
  visited_pages_item_ = features_menu->Add("Number of visited pages",
                                           [this] { windows_.ShowWindow(ToolWindow::Statistics); });
  features_menu->Add(
      "Snabb Interface", [this] { LevelDownFromMainMenu(); }, WXK_F1, false);
  features_menu->Add(
      "\xf6ka interface", [this] { LevelUpFromMainMenu(); }, WXK_F2, false);
  m.Add("Bookmarks", [this] { windows_.ShowWindow(ToolWindow::Bookmarks); });
  MenuItem* about_menu = m.Add("About");
  help_item_ = about_menu->Add("Help", [this] { OpenHelp(); });
  about_item_ = about_menu->Add("About Kelvorant beta 1.6",
                                [this] { windows_.ShowWindow(ToolWindow::About); });
  about_menu->Add(
      "Raise Exeption!", [this] { RaiseTestException(); }, 0, false);

  // The popup repeats the main menu's commands by running their handlers.
  MenuItem& p = popup_menu_;
  MenuItem* popup_file = p.Add("File");
  popup_file->Add("Show the webbrowser", [this] { show_browser_item_->Click(); });
  popup_file->Add("Change menu state", [this] { menu_state_item_->Click(); });
  popup_file->Add("Exit", [this] { Exit(); });
  MenuItem* popup_navigate = p.Add("Navigate");
  popup_navigate->Add("Back", [this] { Back(); });
  popup_navigate->Add("Forwad", [this] { Forward(); });
  popup_navigate->Add("Stop", [this] { Stop(); });
  popup_navigate->Add("Refresh", [this] { refresh_item_->Click(); });
  MenuItem* popup_features = p.Add("Features");
  popup_features->Add("Time", [this] { time_item_->Click(); });
  popup_features->Add("History", [this] { history_item_->Click(); });
  popup_features->Add("Get source", [this] { get_source_item_->Click(); });
  popup_features->Add("dOVO settings", [this] { windows_.ShowWindow(ToolWindow::Dovo); });
  popup_features->Add("Number of visites pages", [this] { visited_pages_item_->Click(); });
  p.Add("Bookmarks", [this] { windows_.ShowWindow(ToolWindow::Bookmarks); });
  MenuItem* popup_about = p.Add("About");
  popup_about->Add("Help!", [this] { help_item_->Click(); });
  popup_about->Add("About Kelvorant beta 1.5", [this] { about_item_->Click(); });
  p.Add(
      "Minska interface", [this] { LevelDownFromPopup(); }, WXK_F1, false);
  p.Add(
      "\xf6ka interface", [this] { LevelUpFromPopup(); }, WXK_F2, false);

  menu_bar_ = platform::BuildMenuBar(main_menu_);
  SetMenuBar(menu_bar_);
  platform::SetMainMenu(this, &main_menu_);
  platform::SetPopupMenu(this, &popup_menu_);
}

void MainWindow::ReadStateAndSkin() {
  // The session's state is fresh (the program block makes it so before this
  // window): what cannot be read stays at its zero.
  state_.history.assign(1, std::string());
  state_.total_pages_visited = ReadPageCount();
  ReadHistory(state_.history);
  const SettingsBytes settings = ReadSettings();
  state_.show_browser_at_start = settings.show_browser;
  state_.interface_level = LevelFromDigit(settings.level_digit);
  settings_read_ = true;
  if (settings.menu_state == '1') {
    // The menu bar comes off for the whole run; its items then answer no keys.
    SetMenuBar(nullptr);
    platform::DetachMainMenu(this);
    SetClientSize(kClientWidth, kClientHeight);
  }
  background_->LoadFromFile("imgs\\bgimg.bmp");
  for (const SkinButton& skin : skins_) skin.ShowNormal();
}

void MainWindow::HandleShow() {
  if (!ShowLevelInPage()) {
    platform::ShowMessage("Invalid parameter in Kelvorant.cfg: " +
                          std::to_string(state_.interface_level));
  }
  if (state_.show_browser_at_start == '1') page_.ShowPage();
}

void MainWindow::ApplyLevel(int level) { ShowLevelViews(ViewsOfLevel(level)); }

bool MainWindow::ShowLevelInPage() {
  if (state_.interface_level < 0 || state_.interface_level > 2) return false;
  ApplyLevel(state_.interface_level);
  return true;
}

void MainWindow::HandleClose(wxCloseEvent& event) {
  // A close that failed was reported: the next one ends the program without
  // writing, so a failure that stays (a file in place of a folder, a missing
  // template) cannot keep the user from ending it.
  if (close_failed_) {
    platform::ShowMessage(EndWithoutSavingText(CloseSequenceFiles()));
    owner_.EndProgram();
    return;
  }
  try {
    RunCloseSequence();
  } catch (...) {
    platform::HandleCurrentException();
    // The window stays open (unless the system ends the session); what was
    // written before the failure stays written.
    if (event.CanVeto()) {
      close_failed_ = true;
      event.Veto();
      return;
    }
  }
  owner_.EndProgram();
}

std::vector<std::string> MainWindow::CloseSequenceFiles() const {
  std::vector<std::string> files = {kPageCountFile};
  if (state_.history_cleared) return files;
  files.push_back(kHistoryFile);
  if (settings_read_) files.push_back(kSettingsFile);
  return files;
}

void MainWindow::Silence() {
  surf_timer_.Stop();
  if (auto* app = dynamic_cast<platform::Application*>(wxTheApp)) {
    app->OnIdle = nullptr;
    app->OnMessage = nullptr;
  }
}

void MainWindow::RunCloseSequenceForSystem() {
  try {
    RunCloseSequence();
  } catch (...) {
    // Nobody is there to answer a message box: the error goes to the log and
    // to the standard error stream, and the program ends all the same.
    const std::string message = platform::MessageOf(std::current_exception());
    log_.AddLogLine(message);
    std::fprintf(stderr, "Kelvorant b16: the close sequence failed: %s\n",
                 platform::EscapeControlCharacters(platform::AnsiToUtf8(message)).c_str());
  }
}

void MainWindow::RunCloseSequence() {
  // The system may end the program while the windows are still being created
  // (in a report's message box): the ones that exist are hidden.
  owner_.HideOtherWindows();
  // The files belong to the folder the program started in, wherever the
  // bookmarks window's hide has just moved the current directory; what
  // another run on the same installation saved meanwhile is kept.
  WritePageCountAtClose(state_.total_pages_visited, state_.pages_this_run);
  if (state_.history_cleared) return;
  WriteHistoryAtClose(state_.history, run_history_start_);
  // A settings file that could not be read at start keeps what it holds.
  if (settings_read_) {
    RewriteSettings(state_.interface_level, state_.show_browser_at_start);
  }
}

std::string EndWithoutSavingText(const std::vector<std::string>& files) {
  std::string names;
  for (std::string name : files) {
    std::replace(name.begin(), name.end(), '\\', '/');  // as the user finds them
    names += (names.empty() ? "" : ", ") + name;
  }
  return "The browser ends without saving. These files keep their old contents: " + names;
}

void MainWindow::Go() {
  page_.ShowPage();
  // A character the 8-bit text cannot hold goes percent-encoded, and the box
  // shows the address as it goes.
  const std::string typed = platform::FromWxAddress(address_box_->GetValue());
  if (platform::ToWx(typed) != address_box_->GetValue()) SetAddress(typed);
  // What is typed from now on is a new edit of this address.
  address_edited_ = false;
  address_before_edit_ = typed;
  page_.Navigate(platform::AnsiToWide(typed));
  CountOne(state_.total_pages_visited);
  CountOne(state_.pages_this_run);
  // The entry is the address box's text as it reads after the request,
  // without a user name and password and with any password the program knows
  // masked; the engine was handed them.
  state_.history.push_back(
      MaskSecrets(WithoutCredentials(platform::FromWxAddress(address_box_->GetValue()))));
}

void MainWindow::Go(const std::string& address) {
  SetAddress(address);
  Go();
}

void MainWindow::Back() { page_.GoBack(); }
void MainWindow::Forward() { page_.GoForward(); }
void MainWindow::Stop() { page_.StopLoading(); }
void MainWindow::RefreshPage() { page_.Reload(); }
void MainWindow::ChooseRefreshItem() { refresh_item_->Click(); }

void MainWindow::SetAddress(const std::string& address) {
  setting_address_ = true;
  address_box_->SetValue(platform::ToWx(address));
  setting_address_ = false;
  address_edited_ = false;
  address_before_edit_ = address;
}

void MainWindow::ShowPageAddress(const std::string& address) {
  // Every browser keeps an address being edited: the user's text stays
  // until they leave the box (a load that ends after that writes it) or
  // press Escape.
  if (address_edited_ && wxWindow::FindFocus() == address_box_) {
    address_before_edit_ = address;
    return;
  }
  SetAddress(address);
}

bool MainWindow::UndoAddressEdit(const platform::KeyPress& press) {
  if (press.key != WXK_ESCAPE || press.modifiers != 0 || !address_edited_ ||
      wxWindow::FindFocus() != address_box_) {
    return false;
  }
  SetAddress(address_before_edit_);
  address_box_->SelectAll();
  return true;
}

void MainWindow::FocusAddress() {
  if (IsIconized()) Iconize(false);
  Raise();
  address_box_->SetFocus();
  address_box_->SelectAll();
}

// Refresh is Navigate > Refresh, as the browser window's refresh picture
// chooses it; the others are the picture buttons' commands.
bool MainWindow::RunBrowserKey(BrowserKey key) {
  switch (key) {
    case BrowserKey::None:
      return false;
    case BrowserKey::FocusAddress:
      FocusAddress();
      break;
    case BrowserKey::Refresh:
      ChooseRefreshItem();
      break;
    case BrowserKey::Back:
      Back();
      break;
    case BrowserKey::Forward:
      Forward();
      break;
    case BrowserKey::Stop:
      Stop();
      break;
    case BrowserKey::Find:
    case BrowserKey::FindNext:
    case BrowserKey::FindPrevious:
    case BrowserKey::ZoomIn:
    case BrowserKey::ZoomOut:
    case BrowserKey::ZoomReset:
    case BrowserKey::Print:
      // The browser window acts on its page (and takes the focus to find).
      return page_.RunPageKey(key);
    case BrowserKey::FullScreen:
      return false;  // the browser window's own
  }
  return true;
}

namespace {
bool IsEnter(const wxKeyEvent& event) {
  return event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER;
}
}  // namespace

void MainWindow::AddressBoxKeyDown(wxKeyEvent& event) {
  event.Skip();
  if (IsEnter(event)) enter_pressed_in_address_box_ = true;
}

void MainWindow::AddressBoxKeyUp(wxKeyEvent& event) {
  event.Skip();
  if (!IsEnter(event)) return;
  // Only the release of an Enter pressed here: Enter that chose a menu item
  // (File > Exit among them) is released after the menu has gone, over the
  // box that has the focus again.
  if (!enter_pressed_in_address_box_) return;
  enter_pressed_in_address_box_ = false;
  Go();
}

int MainWindow::ShowProgress(int32_t progress, int32_t progress_max) {
  gauge_.SetMaxValue(progress_max);  // a negative maximum is refused here
  gauge_.SetProgress(progress);
  const int percent = gauge_.PercentDone();
  progress_pointer_->SetLeft(PointerLeft(percent));
  progress_pointer_->ShowValue(percent, 100);
  return percent;
}

void MainWindow::ShowBrowser() {
  page_.ShowPage();
  page_.SetPageCaption("");
}

void MainWindow::ToggleMenuState() {
  ToggleSettingsMenuState(state_.interface_level, state_.show_browser_at_start, [](char old_state) {
    if (old_state == '0') {
      platform::ShowMessage(
          "The main menu will now hide. Right click on the main window to the menu");
    }
  });
  platform::ShowMessage("Please restart the browser to make the new settings valid!");
  Close();
}

void MainWindow::Exit() { Close(); }

void MainWindow::OpenHelp() { platform::ShellOpen("Readme!.txt"); }

void MainWindow::LevelDownFromMainMenu() { RunLevelCommand(LevelCommand::kDownFromMainMenu); }
void MainWindow::LevelUpFromMainMenu() { RunLevelCommand(LevelCommand::kUpFromMainMenu); }
void MainWindow::LevelDownFromPopup() { RunLevelCommand(LevelCommand::kDownFromPopup); }
void MainWindow::LevelUpFromPopup() { RunLevelCommand(LevelCommand::kUpFromPopup); }

void MainWindow::RunLevelCommand(LevelCommand command) {
  const LevelStep step = StepLevel(state_.interface_level, command);
  if (step.views) ShowLevelViews(*step.views);
  state_.interface_level = step.level;
}

void MainWindow::ShowLevelViews(const LevelViews& views) {
  page_.SetRowVisible(views.row);
  page_.SetHeaderVisible(views.header);
  if (views.header_controls) {
    page_.SetHeaderControlsVisible(views.header_controls->controls, views.header_controls->refresh);
  }
}

void MainWindow::BackgroundMouseMove() {
  for (const SkinButton& skin : skins_) {
    if (skin.ShowsPressed()) skin.ShowNormal();
  }
}

void MainWindow::TickSurfClock() {
  // The clock runs from the main window's creation; ticks that come while the
  // time window does not exist yet (in a report's message box during
  // creation) count without being shown.
  const std::string& surf_time = SurfClockTick(state_);
  owner_.ShowTimes(surf_time, platform::FromWx(wxDateTime::Now().FormatTime()));
}

void MainWindow::CountIdle() {
  CountOne(state_.idle_count);
  owner_.ShowIdleCount(state_.idle_count);
}

void MainWindow::CountMessage() {
  CountOne(state_.message_count);
  owner_.ShowMessageCount(state_.message_count);
}

void MainWindow::RaiseTestException() { throw platform::Exception("Konstgjord exeption!"); }
