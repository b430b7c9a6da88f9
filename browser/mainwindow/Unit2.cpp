/*
 * Runs the browser's control window: it builds the address box, picture buttons and two menus,
 * passes navigation commands to the page control in Form1, and steps the interface level that
 * decides which parts of Form1 are visible. The constructor finishes the controls and menus before
 * FormCreate reads the saved values into the shared BrowserState, and FormShow then applies them
 * to the windows. Go adds to the page counts and history held there, and the close sequence writes
 * them back. Timer, idle and message hooks feed displays in Form4 and Form11 while the window
 * lives.
 */
#include "browser/mainwindow/Unit2.h"

#include <wx/datetime.h>

#include "browser/Program.h"
#include "browser/browserwindow/Unit1.h"
#include "browser/core/BrowserState.h"
#include "browser/core/ErrorReport.h"
#include "browser/core/StateFiles.h"
#include "browser/core/SurfClock.h"
#include "browser/core/Unit11.h"
#include "browser/mainwindow/BuiltinPictures.h"
#include "browser/net/Unit13.h"
#include "browser/net/Unit7.h"
#include "browser/tools/Unit3.h"
#include "browser/tools/Unit4.h"
#include "browser/tools/Unit5.h"
#include "browser/tools/Unit6.h"
#include "browser/tools/Unit8.h"
#include "browser/tools/Unit9.h"
#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/shell.h"

TForm2* Form2 = nullptr;

namespace {
// The background picture fills exactly this area. The size is set again whenever the menu bar is
// put on or taken off, because the bar takes its height from the frame, not from these numbers.
constexpr int kClientWidth = 440;
constexpr int kClientHeight = 92;
}  // namespace

// The order matters: the pictures come before the skins that hold them, and both the skins and the
// menu bar come before FormCreate, which draws the former and may take off the latter.
TForm2::TForm2()
    : platform::Form("Kelvorant Beta 1.6", wxPoint(308, 149), wxSize(kClientWidth, kClientHeight),
                     platform::Border::FixedMinimize, true) {
  Form2 = this;
  platform::GraphicSurface* s = Surface();
  Image1 = s->AddPicture(wxRect(0, 0, kClientWidth, kClientHeight));
  Image1->SetBitmap(builtin::BevelPanel(kClientWidth, kClientHeight));
  Image1->OnMouseMove = [this] { Image1MouseMove(); };
  Button2 = s->AddPictureButton(wxRect(80, 64, 85, 25), builtin::BackButton(),
                                [this] { Button2Click(); });
  Button4 = s->AddPictureButton(wxRect(180, 64, 85, 25), builtin::StopButton(),
                                [this] { Button4Click(); });
  Button3 = s->AddPictureButton(wxRect(280, 64, 85, 25), builtin::ForwardButton(),
                                [this] { Button3Click(); });
  Image2 = s->AddPicture(wxRect(5, 40, 430, 20));
  Image2->SetBitmap(builtin::ProgressTrack());
  Image3 = s->AddPicture(wxRect(5, 40, 30, 20));
  Image3->SetBitmap(builtin::ProgressPointer());
  Button1 =
      s->AddPictureButton(wxRect(352, 8, 75, 21), builtin::GoButton(), [this] { Button1Click(); });
  Edit1 = new wxTextCtrl(s, wxID_ANY, "http://", wxPoint(8, 7), wxSize(329, 19));
  Edit1->Bind(wxEVT_KEY_UP, &TForm2::Edit1KeyUp, this);

  // Go reacts to any mouse button, the others to the left one only.
  go_skin_.emplace(Button1, "imgs\\go-but.bmp", "imgs\\go-but-active.bmp");
  // Each skin starts without loading its files, so the built-in pictures stay up until FormCreate
  // calls ShowNormal.
  back_skin_.emplace(Button2, "imgs\\rew-but.bmp", "imgs\\rew-but-active.bmp");
  stop_skin_.emplace(Button4, "imgs\\s-but.bmp", "imgs\\s-but-active.bmp");
  forward_skin_.emplace(Button3, "imgs\\f-but.bmp", "imgs\\f-but-active.bmp");
  for (platform::Picture* button : {Button1, Button2, Button3, Button4}) {
    const bool any_button = button == Button1;
    // The handler keeps the picture pointer and looks the skin up through SkinOf at the moment of
    // the press, so the skins have to stay in place as long as the window does.
    button->OnMouseDown = [this, button, any_button](platform::MouseButton mouse) {
      ButtonMouseDown(SkinOf(button), mouse, any_button);
    };
    button->OnMouseUp = [this, button, any_button](platform::MouseButton mouse) {
      ButtonMouseUp(SkinOf(button), mouse, any_button);
    };
  }

  BuildMenus();
  SetClientSize(kClientWidth, kClientHeight);
  Edit1->SetFocus();

  Timer1.SetOwner(this);
  // Bound without a timer id, so a tick of any timer owned by this window would count as a second
  // of surfing.
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Timer1Timer(); });
  Timer1.Start(1000);
  // With an application object of another type the cast gives null, and the idle and message
  // counts stay at zero.
  if (auto* app = dynamic_cast<platform::Application*>(wxTheApp)) {
    app->OnIdle = [this] { ApplicationEvents1Idle(); };
    app->OnMessage = [this] { ApplicationEvents1Message(); };
  }

  // Like any creation handler, an error here is reported and creation goes on
  // with what was set so far.
  platform::RunGuarded([this] { FormCreate(); });
}

TForm2::~TForm2() {
  // The two hooks captured this window, so they are emptied before it goes; otherwise the next
  // idle moment would call into a destroyed object.
  if (auto* app = dynamic_cast<platform::Application*>(wxTheApp)) {
    app->OnIdle = nullptr;
    app->OnMessage = nullptr;
  }
  // Taken off at start with menu state "1": the frame does not own it then.
  if (GetMenuBar() != menu_bar_) delete menu_bar_;
  // The global is cleared only while it still names this window, so a newer window that has taken
  // it over keeps it.
  if (Form2 == this) Form2 = nullptr;
}

// Handlers that open another window read its global pointer when clicked, not when the menu is
// built, so those windows may be created after this one.
void TForm2::BuildMenus() {
  using platform::MenuItem;
  MenuItem& m = MainMenu1;
  Arkiv1 = m.Add("File");
  VisaWebbrowsern1 = Arkiv1->Add("Show the webbrowser", [this] { VisaWebbrowsern1Click(); });
  ndramenylge1 = Arkiv1->Add("Change the menu state", [this] { ndramenylge1Click(); });
  Avsluta1 = Arkiv1->Add("Exit", [this] { Avsluta1Click(); });
  Navigera1 = m.Add("Navigate");
  Tillbaka1 = Navigera1->Add("Back", [this] { Button2Click(); });
  Frammt1 = Navigera1->Add("Forwad", [this] { Button3Click(); });
  Stop1 = Navigera1->Add("Stop", [this] { Button4Click(); });
  Uppdatera1 = Navigera1->Add("Refresh", [this] { Uppdatera1Click(); });
  Statestik1 = m.Add("Features");
  Nuvarandesurftid1 = Statestik1->Add("Time", [] { Form4->Show(); });
  History1 = Statestik1->Add("History", [] { Form5->Show(); });
  Kllkod1 = Statestik1->Add("Get source", [] { Form7->Show(); });
  rPOPinstllningar1 = Statestik1->Add("dOVO settings", [] { Form13->Show(); });
  Webbsidorbeskta1 = Statestik1->Add("Number of visited pages", [] { Form3->Show(); });
  SnabbInterface2 = Statestik1->Add(
      "Snabb Interface", [this] { SnabbInterface2Click(); }, WXK_F1, false);
  // The hex escape ends at the k, which is no hex digit, so the caption starts with the single
  // 8-bit character 0xF6.
  kainterface1 = Statestik1->Add(
      "\xf6ka interface", [this] { kainterface1Click(); }, WXK_F2, false);
  Bokmrken1 = m.Add("Bookmarks", [] { Form9->Show(); });
  Om1 = m.Add("About");
  Hjlp1 = Om1->Add("Help", [this] { Hjlp1Click(); });
  OmKelvorant1 = Om1->Add("About Kelvorant beta 1.6", [] { Form6->Show(); });
  RaiseExeption1 = Om1->Add(
      "Raise Exeption!", [this] { RaiseExeption1Click(); }, 0, false);

  // The popup repeats the main menu's commands by running their handlers.
  MenuItem& p = PopupMenu1;
  arkiv2 = p.Add("File");
  // Going through the main menu item's Click keeps one handler for both menus. The item therefore
  // has to exist already, which is why the main menu is built first.
  VisaWebbbrowsern1 = arkiv2->Add("Show the webbrowser", [this] { VisaWebbrowsern1->Click(); });
  ndramenylge2 = arkiv2->Add("Change menu state", [this] { ndramenylge1->Click(); });
  Avsluta2 = arkiv2->Add("Exit", [this] { Avsluta1Click(); });
  Naviera1 = p.Add("Navigate");
  Back1 = Naviera1->Add("Back", [this] { Button2Click(); });
  Forwad1 = Naviera1->Add("Forwad", [this] { Button3Click(); });
  Stop2 = Naviera1->Add("Stop", [this] { Button4Click(); });
  Reload1 = Naviera1->Add("Refresh", [this] { Uppdatera1->Click(); });
  Funktioner1 = p.Add("Features");
  Tid1 = Funktioner1->Add("Time", [this] { Nuvarandesurftid1->Click(); });
  History2 = Funktioner1->Add("History", [this] { History1->Click(); });
  Hmtakllkod1 = Funktioner1->Add("Get source", [this] { Kllkod1->Click(); });
  rPOPsettings1 = Funktioner1->Add("dOVO settings", [] { Form13->Show(); });
  Statestik2 = Funktioner1->Add("Number of visites pages", [this] { Webbsidorbeskta1->Click(); });
  Bokmrken2 = p.Add("Bookmarks", [] { Form9->Show(); });
  Om3 = p.Add("About");
  Hjlp2 = Om3->Add("Help!", [this] { Hjlp1->Click(); });
  Om2 = Om3->Add("About Kelvorant beta 1.5", [this] { OmKelvorant1->Click(); });
  Minskainterface1 = p.Add(
      "Minska interface", [this] { Minskainterface1Click(); }, WXK_F1, false);
  kainterface2 = p.Add(
      "\xf6ka interface", [this] { kainterface2Click(); }, WXK_F2, false);

  menu_bar_ = platform::BuildMenuBar(MainMenu1);
  SetMenuBar(menu_bar_);
  platform::SetMainMenu(this, &MainMenu1);
  platform::SetPopupMenu(this, &PopupMenu1);
}

// Sets the counters and the level to zero before any file is read, so an error in one read leaves
// the fields that later reads would fill at these starting values. ShowBrowserAtStart has no such
// default here and is set only from the settings.
void TForm2::FormCreate() {
  BrowserState.InterfaceLevel = 0;
  BrowserState.MessageCount = 0;
  BrowserState.IdleCount = 0;
  BrowserState.TotalPagesVisited = 0;
  BrowserState.PagesThisRun = 0;
  BrowserState.SurfSeconds = 0;
  BrowserState.SurfMinutes = 0;
  BrowserState.SurfHours = 0;
  // The list starts with one empty entry ahead of what ReadHistory does with it; history() skips
  // empty entries when it fills the list box.
  BrowserState.History.assign(1, std::string());
  BrowserState.TotalPagesVisited = ReadPageCount();
  ReadHistory(BrowserState.History);
  const SettingsBytes settings = ReadSettings();
  BrowserState.ShowBrowserAtStart = settings.show_browser;
  BrowserState.InterfaceLevel = LevelFromDigit(settings.level_digit);
  // The settings hold characters, not numbers, so the comparison is with the digit '1'.
  if (settings.menu_state == '1') {
    // The menu bar comes off for the whole run; its items then answer no keys.
    SetMenuBar(nullptr);
    platform::DetachMainMenu(this);
    SetClientSize(kClientWidth, kClientHeight);
  }
  // The skin files come last: an error earlier in this method leaves the built-in pictures from
  // the constructor on show.
  Image1->LoadFromFile("imgs\\bgimg.bmp");
  back_skin_->ShowNormal();
  stop_skin_->ShowNormal();
  forward_skin_->ShowNormal();
  go_skin_->ShowNormal();
}

// A level outside 0 to 2 is reported and leaves Form1's parts as they are; the browser window is
// still shown if the settings ask for it.
void TForm2::FormShow() {
  if (BrowserState.InterfaceLevel >= 0 && BrowserState.InterfaceLevel <= 2) {
    ApplyLevel(BrowserState.InterfaceLevel);
  } else {
    platform::ShowMessage("Invalid parameter in Kelvorant.cfg: " +
                          std::to_string(BrowserState.InterfaceLevel));
  }
  if (BrowserState.ShowBrowserAtStart == '1') Form1->Show();
}

// Level 0 hides both the row and the header, level 1 shows the row alone, and level 2 shows the
// header with its controls.
void TForm2::ApplyLevel(int level) {
  Form1->SetRowVisible(level == 1);
  Form1->SetHeaderVisible(level == 2);
  Form1->SetHeaderControlsVisible(level == 2, level == 2);
}

// Leaving without a veto ends the program, so the early return is the one way to stay open. When
// the close cannot be vetoed, the question is not asked and the program ends even after an error.
void TForm2::FormClose(wxCloseEvent& event) {
  try {
    FormCloseQuery();
  } catch (...) {
    platform::HandleCurrentException();
    // The window stays open and a later close runs the sequence again, unless
    // the user chooses to end now (or the system ends the session).
    if (event.CanVeto() && !platform::AskYesNo(kCloseAnywayQuestion)) {
      event.Veto();
      return;
    }
  }
  EndProgram();
}

void TForm2::FormCloseQuery() {
  Form1->Hide();
  Form3->Hide();
  Form4->Hide();
  Form5->Hide();
  Form6->Hide();
  Form7->Hide();
  Form8->Hide();
  Form9->Hide();
  // The count is written before the test below, so it is saved even in a run that cleared its
  // history.
  WritePageCount(BrowserState.TotalPagesVisited);
  // After clear() the history file has already been reset; returning here keeps the writes below
  // from touching it again. The settings are not rewritten in that case either.
  if (BrowserState.HistoryCleared) return;
  WriteHistory(BrowserState.History);
  RewriteSettings(BrowserState.InterfaceLevel, BrowserState.ShowBrowserAtStart);
}

// Shared by the Go button and the Enter key. The text passes through its 8-bit form on the way to
// the page control. If Navigate throws, neither count nor history changes; an empty box is still
// counted, and its empty entry is later skipped by history().
void TForm2::Button1Click() {
  Form1->Show();
  const std::wstring address = platform::AnsiToWide(platform::FromWx(Edit1->GetValue()));
  Form1->WebBrowser1->Navigate(address);
  BrowserState.TotalPagesVisited += 1;
  BrowserState.PagesThisRun += 1;
  // The entry is the address box's text as it reads after the request.
  BrowserState.History.push_back(platform::FromWx(Edit1->GetValue()));
}

void TForm2::Button2Click() { Form1->WebBrowser1->GoBack(); }
void TForm2::Button3Click() { Form1->WebBrowser1->GoForward(); }
void TForm2::Button4Click() { Form1->WebBrowser1->Stop(); }
void TForm2::Uppdatera1Click() { Form1->WebBrowser1->Refresh(); }

// Acting on the release rather than the press gives one request for one Enter, even when the key
// is held down. The keypad's Enter has its own key code, hence the two tests.
void TForm2::Edit1KeyUp(wxKeyEvent& event) {
  event.Skip();
  const int key = event.GetKeyCode();
  if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) Button1Click();
}

// With PointerLeft's formula, 50 percent puts the pointer's left edge at 50 * 4 + 5 = 205.
void TForm2::gaugechange() { Image3->SetLeft(PointerLeft(Gauge1.PercentDone())); }

void TForm2::VisaWebbrowsern1Click() {
  Form1->Show();
  Form1->SetCaption("");
}

void TForm2::ndramenylge1Click() {
  // The callback is given the state from before the switch, so '0' means that the menu is about to
  // disappear and the user needs to be told where to find it.
  ToggleMenuState(BrowserState.InterfaceLevel, BrowserState.ShowBrowserAtStart, [](char old_state) {
    if (old_state == '0') {
      platform::ShowMessage(
          "The main menu will now hide. Right click on the main window to the menu");
    }
  });
  platform::ShowMessage("Please restart the browser to make the new settings valid!");
  // Closes through FormClose like any other close, so an error while saving can still leave the
  // window open.
  Close();
}

void TForm2::Avsluta1Click() { Close(); }

void TForm2::Hjlp1Click() { platform::ShellOpen("Readme!.txt"); }

// The level commands step first, set the visibilities of the level they
// arrive at when they know it, and clamp last; a level of 3 to 9 read from the
// settings file is therefore stepped and clamped without any change on screen.
void TForm2::SnabbInterface2Click() {
  int32_t& level = BrowserState.InterfaceLevel;
  // Level 2 steps to 1, which swaps the header for the row, and 1 steps to 0, which hides both. At
  // 0 there is no step, and the same views are set again. From 5 the step gives 4, no view
  // changes, and the clamp leaves 1.
  if (level > 0) --level;
  if (level == 0 || level == 1) {
    Form1->SetRowVisible(level == 1);
    Form1->SetHeaderVisible(false);
  }
  if (level > 1) level = 1;
}

void TForm2::kainterface1Click() {
  int32_t& level = BrowserState.InterfaceLevel;
  // A level of 5 is not stepped here; it matches neither view below and the clamp brings it to 2.
  // At 2 the level stays and its views are set again.
  if (level < 2) ++level;
  if (level == 1 || level == 2) {
    Form1->SetRowVisible(level == 1);
    Form1->SetHeaderVisible(level == 2);
  }
  if (level > 2) level = 2;
}

void TForm2::Minskainterface1Click() {
  int32_t& level = BrowserState.InterfaceLevel;
  if (level > 0) --level;
  if (level == 0 || level == 1) {
    Form1->SetRowVisible(level == 1);
    Form1->SetHeaderVisible(false);
    // The main menu's command leaves the header's controls alone, while this one sets them too.
    // The second argument stays true here, where ApplyLevel passes the same value for both.
    Form1->SetHeaderControlsVisible(false, true);
  }
  if (level > 1) level = 1;
}

void TForm2::kainterface2Click() {
  int32_t& level = BrowserState.InterfaceLevel;
  if (level < 2) ++level;
  if (level == 1 || level == 2) {
    Form1->SetRowVisible(level == 1);
    Form1->SetHeaderVisible(level == 2);
    // Arriving at level 1 passes false and true, arriving at level 2 passes true twice.
    Form1->SetHeaderControlsVisible(level == 2, true);
  }
  if (level > 2) level = 2;
}

SkinButton& TForm2::SkinOf(platform::Picture* button) {
  if (button == Button1) return *go_skin_;
  if (button == Button2) return *back_skin_;
  if (button == Button4) return *stop_skin_;
  // Button3 and any picture not tested above end here, so a further skinned button needs its own
  // test.
  return *forward_skin_;
}

void TForm2::ButtonMouseDown(SkinButton& button, platform::MouseButton mouse, bool any_button) {
  if (any_button || mouse == platform::MouseButton::Left) button.ShowPressed();
}

void TForm2::ButtonMouseUp(SkinButton& button, platform::MouseButton mouse, bool any_button) {
  if (any_button || mouse == platform::MouseButton::Left) button.ShowNormal();
}

// A button pressed and then left with the mouse still down may never get its release, so moving
// over the background restores it. The pressed test matters because ShowNormal reads the picture
// file each time, and this runs on every mouse move.
void TForm2::Image1MouseMove() {
  for (SkinButton* button : {&*back_skin_, &*stop_skin_, &*forward_skin_, &*go_skin_}) {
    if (button->ShowsPressed()) button->ShowNormal();
  }
}

// Only appends: rows already in the list box stay, and repeated addresses appear once for each
// entry.
void TForm2::history() {
  for (const std::string& entry : BrowserState.History) {
    if (!entry.empty()) Form5->ListBox1->Append(platform::ToWx(entry));
  }
}

void TForm2::clear() {
  BrowserState.History.clear();
  platform::ShowMessage("Please restart the browser!");
  // Has to be set before Close, because the close sequence reads it to decide whether to write the
  // history.
  BrowserState.HistoryCleared = true;
  ResetHistoryFile();
  Close();
}

// Both labels belong to Form4, which must exist by the first tick, one second after the timer
// starts. SurfClockTick both advances the clock in BrowserState and returns the text to show.
void TForm2::Timer1Timer() {
  Form4->tidlabel->SetLabel(platform::ToWx(SurfClockTick(BrowserState)));
  Form4->Label3->SetLabel(wxDateTime::Now().FormatTime());
}

// The box shows the text ErrorMessageFor makes of the message, while the log receives the message
// unchanged.
void TForm2::ApplicationEvents1Exception(const std::string& message) {
  platform::ShowMessage(ErrorMessageFor(message));
  // Errors during the main window's creation come before the log exists.
  if (Form11) Form11->AddLogLine(message);
}

void TForm2::ApplicationEvents1Idle() {
  BrowserState.IdleCount += 1;
  // The count goes on without Form11 and shows its full value once that window exists.
  // ChangeValue, unlike SetValue, sends no text-changed event.
  if (Form11) Form11->Memo2->ChangeValue(std::to_string(BrowserState.IdleCount));
}

void TForm2::ApplicationEvents1Message() {
  BrowserState.MessageCount += 1;
  if (Form11) Form11->Memo3->ChangeValue(std::to_string(BrowserState.MessageCount));
}

void TForm2::RaiseExeption1Click() { throw platform::Exception("Konstgjord exeption!"); }
