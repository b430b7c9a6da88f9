// The main window: a fixed 440 x 92 control strip with the address box, the
// navigation commands and the progress pointer. Closing it ends the program.
#pragma once

#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "platform/form.h"
#include "platform/gauge.h"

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

  wxMenuBar* MainMenu1;
  wxMenuItem* Tillbaka1;
  wxMenuItem* Frammt1;
  wxMenuItem* Stop1;
  wxMenuItem* Uppdatera1;

  // The navigation commands; other windows run them through these handlers.
  void Button1Click();     // Go
  void Button2Click();     // Back
  void Button3Click();     // Forward
  void Button4Click();     // Stop
  void Uppdatera1Click();  // Refresh
  void Edit1KeyUp(wxKeyEvent& event);
  void gaugechange();

  void ApplicationEvents1Exception(const std::string& message);
  void ApplicationEvents1Idle();
  void ApplicationEvents1Message();
  void Timer1Timer();
  void RaiseExeption1Click();
  void ndramenylge1Click();  // the menu-state toggle

  // For the history window: list the shown entries, and erase them all.
  void history();
  void clear();

 protected:
  void FormShow() override;
  void FormClose(wxCloseEvent& event) override;

 private:
  void FormCreate();
  void FormCloseQuery();
  void LoadSkin();
  void BuildMainMenu();
};

extern TForm2* Form2;

// Asked when the close sequence fails, so a close that keeps failing cannot
// trap the user; what was written before the failure stays written.
inline constexpr const char kCloseAnywayQuestion[] =
    "Kelvorant could not save all of its files. Close it anyway?";

// The pointer's left edge for a percentage done: 0 % at the track's left edge
// (5), 100 % at 405 where the 30-pixel pointer ends on the track's right edge.
constexpr int PointerLeft(int percent_done) { return percent_done * 4 + 5; }
