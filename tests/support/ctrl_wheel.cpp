/*
 * Moves the pointer first, then presses and releases a wheel button once per click between Ctrl
 * down and Ctrl up, so each click carries the modifier.
 */
#include "support/ctrl_wheel.h"

#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <wx/window.h>

void CtrlWheel(wxWindow* over, int clicks) {
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  const wxPoint centre = over->GetScreenRect().GetPosition() + over->GetSize() / 2;
  XTestFakeMotionEvent(display, -1, centre.x, centre.y, CurrentTime);
  const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
  const unsigned int button = clicks > 0 ? 4 : 5;  // the X server's wheel buttons
  XTestFakeKeyEvent(display, control, True, CurrentTime);
  for (int i = 0; i < (clicks > 0 ? clicks : -clicks); ++i) {
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
  }
  XTestFakeKeyEvent(display, control, False, CurrentTime);
  // Waits until the X server has processed the requests; the program must still run its event
  // loop.
  XSync(display, False);
}
