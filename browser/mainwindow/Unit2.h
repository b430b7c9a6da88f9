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

class TForm2 : public platform::Form {
 public:
  TForm2();
  ~TForm2() override;

  platform::Picture* Image1;   // background
  platform::Gauge Gauge1;      // below the client area, never seen
  platform::Picture* Button2;  // Back
  platform::Picture* Button4;  // Stop
  platform::Picture* Button3;  // Forward
  platform::Picture* Image2;   // progress track
  platform::Picture* Image3;   // progress pointer; only its left edge moves
  platform::Picture* Button1;  // Go
  wxTextCtrl* Edit1;           // address box

  wxTimer Timer1;  // the surf clock, once a second from creation on

  // The main menu and its items.
  platform::MenuItem MainMenu1;
  platform::MenuItem *Arkiv1, *VisaWebbrowsern1, *ndramenylge1, *Avsluta1;
  platform::MenuItem *Navigera1, *Tillbaka1, *Frammt1, *Stop1, *Uppdatera1;
  platform::MenuItem *Statestik1, *Nuvarandesurftid1, *History1, *Kllkod1, *rPOPinstllningar1,
      *Webbsidorbeskta1, *SnabbInterface2, *kainterface1;
  platform::MenuItem* Bokmrken1;
  platform::MenuItem *Om1, *Hjlp1, *OmKelvorant1, *RaiseExeption1;
  // The popup menu; the browser window's header and page name it too.
  platform::MenuItem PopupMenu1;
  platform::MenuItem *arkiv2, *VisaWebbbrowsern1, *ndramenylge2, *Avsluta2;
  platform::MenuItem *Naviera1, *Back1, *Forwad1, *Stop2, *Reload1;
  platform::MenuItem *Funktioner1, *Tid1, *History2, *Hmtakllkod1, *rPOPsettings1, *Statestik2;
  platform::MenuItem* Bokmrken2;
  platform::MenuItem *Om3, *Hjlp2, *Om2;
  platform::MenuItem *Minskainterface1, *kainterface2;

  // The navigation commands; other windows run them through these handlers.
  void Button1Click();     // Go
  void Button2Click();     // Back
  void Button3Click();     // Forward
  void Button4Click();     // Stop
  void Uppdatera1Click();  // Refresh
  void Edit1KeyUp(wxKeyEvent& event);
  void gaugechange();

  // Menu commands.
  void VisaWebbrowsern1Click();  // show the browser window
  void ndramenylge1Click();      // the menu-state toggle
  void Avsluta1Click();          // exit
  void Hjlp1Click();             // help text
  void SnabbInterface2Click();   // level down, main-menu form
  void kainterface1Click();      // level up, main-menu form
  void Minskainterface1Click();  // level down, popup form
  void kainterface2Click();      // level up, popup form
  void RaiseExeption1Click();

  // Press feedback of the picture buttons, and the background's hover reset.
  void ButtonMouseDown(SkinButton& button, platform::MouseButton mouse, bool any_button);
  void ButtonMouseUp(SkinButton& button, platform::MouseButton mouse, bool any_button);
  void Image1MouseMove();
  SkinButton& SkinOf(platform::Picture* button);

  void ApplicationEvents1Exception(const std::string& message);
  void ApplicationEvents1Idle();
  void ApplicationEvents1Message();
  void Timer1Timer();

  // For the history window: list the shown entries, and erase them all.
  void history();
  void clear();

 protected:
  void FormShow() override;
  void FormClose(wxCloseEvent& event) override;

 private:
  void FormCreate();
  void FormCloseQuery();
  void BuildMenus();
  void ApplyLevel(int level);

  wxMenuBar* menu_bar_ = nullptr;  // the main menu as shown; kept when taken off
  std::optional<SkinButton> go_skin_, back_skin_, stop_skin_, forward_skin_;
};

extern TForm2* Form2;

// Asked when the close sequence fails, so a close that keeps failing cannot
// trap the user; what was written before the failure stays written.
inline constexpr const char kCloseAnywayQuestion[] =
    "Kelvorant could not save all of its files. Close it anyway?";

// The pointer's left edge for a percentage done: 0 % at the track's left edge
// (5), 100 % at 405 where the 30-pixel pointer ends on the track's right edge.
constexpr int PointerLeft(int percent_done) { return percent_done * 4 + 5; }
