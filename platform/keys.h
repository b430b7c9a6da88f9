// Keys a window answers itself before the control that has the keyboard focus
// sees them, also when that control is a foreign widget (the web engine's
// view, which takes every key it is given and hands back only some of them,
// later, and lets a page's scripts swallow the rest).
#pragma once

#include <functional>

class wxTopLevelWindow;

namespace platform {

// A key press as the window's own keys are told apart: the toolkit's key code
// (letters as upper-case 'A'..'Z', WXK_F5, WXK_LEFT, WXK_ESCAPE; '+', '=',
// '-' and '0', from the main keys or the keypad's) and the
// modifiers held (wxMOD_CONTROL, wxMOD_ALT, wxMOD_SHIFT, wxMOD_META; lock keys
// do not count).
struct KeyPress {
  int key = 0;
  int modifiers = 0;
};

// Offers each key pressed in window to answer before the focused control;
// answer returns true when it took the key, which then goes no further.
void AnswerKeysBeforeFocus(wxTopLevelWindow* window, std::function<bool(const KeyPress&)> answer);

}  // namespace platform
