// Waiting on a condition while events flow, with a time-out; never a fixed sleep.
#pragma once

#include <chrono>
#include <functional>

// Processes pending events (and idle work) until cond holds or timeout_ms
// passes; returns cond's last value.
bool WaitFor(const std::function<bool()>& cond, int timeout_ms = 5000);
// Lets the toolkit process what is queued now.
void PumpEvents(int rounds = 3);

class wxWindow;
// Gives a control the keyboard focus the way the X server routes keys: its
// window raised, the pointer over it, the focus set; waits until it holds.
void FocusForTyping(wxWindow* control);

// A left click in the middle of a control, as a user makes it: its window
// raised, the pointer moved there, the button pressed and released.
void ClickControl(wxWindow* control);

class wxFrame;
// Selects an item of a frame's menu bar as a user does; false when there is no
// such item (or no menu bar).
bool SelectMenuBarItem(wxFrame* frame, const char* menu, const char* item);

// Clicks a title of a frame's menu bar with the mouse; false when there is none.
bool ClickMenuBarTitle(wxFrame* frame, const char* title);
// Whether a drop-down menu of the program is open on the screen.
bool AnyMenuOpen();

// Answers each drop-down menu the program opens while it lives: once one is
// open on the screen, runs `keys` (a popup runs a loop of its own, so they
// come from a timer inside that loop), once per menu, however late it opens.
class MenuAnswer {
 public:
  explicit MenuAnswer(std::function<void()> keys);
  ~MenuAnswer();
  MenuAnswer(const MenuAnswer&) = delete;
  MenuAnswer& operator=(const MenuAnswer&) = delete;
  // Closes each menu with Escape.
  static std::function<void()> Escape();

 private:
  struct Timer;
  Timer* timer_;
};
