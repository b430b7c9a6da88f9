// The application object both programs and the GUI tests run on. Errors that
// no handler catches end up here: wx hands them to OnExceptionInMainLoop, which
// passes the message to the one application-wide handler and keeps the loop
// running. Idle periods and messages are reported to observers as well.
#pragma once

#include <wx/app.h>
#include <wx/gdicmn.h>

#include <functional>
#include <string>

class wxWindow;

namespace platform {

using ExceptionHandler = std::function<void(const std::string& message)>;
void SetExceptionHandler(ExceptionHandler handler);

// Call inside a catch block: reports the exception being handled to the
// application handler. Code entered from outside wx's event dispatch (a GLib
// signal, the program block) uses this so no exception crosses C frames.
void HandleCurrentException();

// Runs fn; an escaping exception goes to HandleCurrentException.
void RunGuarded(const std::function<void()>& fn);

// The message text of an exception: our own texts, what() of others, "" else.
std::string MessageOf(std::exception_ptr error);

// Runs handler on the user-interface thread when the system asks the program
// to end (SIGTERM, SIGINT, SIGHUP on Linux), also while a message box's nested
// loop runs. Should that thread not end the process within 4 seconds (it is
// stuck), the process ends as the signal would have ended it, saying so on
// standard error. nullptr restores the default (the signal ends the process).
void SetTerminationHandler(std::function<void()> handler);

// Ends the process at once with exit code 0, without unwinding the nested
// loops or destroying the windows; for after the program's files are saved.
// Only what was registered with std::at_quick_exit runs.
[[noreturn]] void EndProcessNow();

// A button or one-line text box that keeps the theme's own size, padding and
// all, rather than the compact one of the controls laid out to the pixel:
// its text shows whole, descenders included. size as given to a control's
// constructor (-1 for the theme's width or height).
void UseNaturalSize(wxWindow* control, const wxSize& size = wxDefaultSize);

class Application : public wxApp {
 public:
  Application();
  // Makes the toolkit's theme compact enough for controls laid out to the
  // pixel (a 19-pixel edit, 21-pixel buttons); UseNaturalSize exempts a
  // control.
  bool OnInit() override;
  bool OnExceptionInMainLoop() override;
  void OnUnhandledException() override;
  // Counts each event the loop takes, except the drawing and idle work that
  // the counters' own display would cause again.
  int FilterEvent(wxEvent& event) override;

  // Observers of the application events: an idle period, a message taken.
  std::function<void()> OnIdle;
  std::function<void()> OnMessage;
  // Runs once, before the first event that the user's hand brings: a mouse
  // button or wheel, a key, a menu item chosen, a close asked for (a pointer
  // merely passing over a window is none); then it is cleared.
  std::function<void()> BeforeFirstUserEvent;

 private:
  bool in_message_ = false;
};

}  // namespace platform
