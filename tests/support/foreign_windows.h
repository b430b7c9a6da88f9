// Top-level windows of another process on the test display, seen and closed
// through Xlib the way a window manager would, and the pointer and keyboard
// as a user drives them (XTest).
#pragma once

#include <sys/types.h>
#include <wx/gdicmn.h>

#include <string>
#include <vector>

typedef struct _XDisplay Display;

class ForeignWindows {
 public:
  ForeignWindows();
  ~ForeignWindows();
  ForeignWindows(const ForeignWindows&) = delete;
  ForeignWindows& operator=(const ForeignWindows&) = delete;

  // The shown top-level window of process pid with exactly this title; 0 when
  // there is none.
  unsigned long Find(pid_t pid, const std::string& utf8_title);
  // The window's rectangle on the screen.
  wxRect ScreenRect(unsigned long window);
  // Asks the window to close (WM_DELETE_WINDOW), as a close box does.
  void Close(unsigned long window);
  // Whether the window, raised above the others (as a click on it would),
  // shows a picture of more than one colour: a window that was mapped but
  // never drawn is one colour (black).
  bool Drawn(unsigned long window);
  // The window's pixels, row by row, as the screen shows it raised above the
  // others; none when it is not shown.
  std::vector<unsigned long> Picture(unsigned long window);

  // Gives the window the keyboard, as a window manager does for the window
  // a user clicks.
  void GiveKeyboard(unsigned long window);
  // Moves the pointer to a point of the screen and leaves it there.
  void MovePointer(const wxPoint& screen);

  // A left click at a point of the screen.
  void ClickAt(const wxPoint& screen);
  // The Enter key, pressed where the pointer is.
  void PressReturn();
  // Gives the window the keyboard, replaces the text of its focused box and
  // presses Enter.
  void TypeAndEnter(unsigned long window, const std::string& text);

 private:
  Display* display_;
};
