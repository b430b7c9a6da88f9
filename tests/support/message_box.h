// The toolkit's own message box, as a user sees it on the screen.
#pragma once

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/timer.h>

#include <functional>

class wxWindow;

// The screen rectangle of the message box shown now; empty when none is open.
wxRect OpenMessageBoxRect();
// The program's window the open message box stands over (its owner);
// nullptr when no box is open.
wxWindow* OpenMessageBoxOwner();

// Presses Enter (or key) in the open message box once, after delay_ms, as a
// user would: the pointer goes over the box (the X server gives the keyboard
// to the window under the pointer when no window manager runs), then the key.
// Until then the box stays open; on_open runs once it is seen.
class DelayedEnter : public wxTimer {
 public:
  explicit DelayedEnter(int delay_ms, std::function<void()> on_open = nullptr, int key = WXK_RETURN)
      : on_open_(std::move(on_open)), key_(key) {
    StartOnce(delay_ms);
  }
  void Notify() override;
  bool fired = false;

 private:
  std::function<void()> on_open_;
  int key_;
  bool pointer_placed_ = false;
};
