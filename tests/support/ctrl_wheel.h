// The mouse wheel turned with Ctrl held, over the middle of a window, as a
// user's mouse does it (through the X server, so the window sees real events).
#pragma once

class wxWindow;

// Positive clicks turn the wheel up (away from the user), negative down.
void CtrlWheel(wxWindow* over, int clicks);
