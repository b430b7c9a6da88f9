// The usual browser keys, which the main and browser windows answer beside
// their menus (the menus' captions do not show them): Ctrl+L and Alt+D put
// the focus in the address box with its text selected, F5 and Ctrl+R refresh,
// Alt+Left and Alt+Right go back and forward, Escape stops loading. Ctrl+F
// opens the browser window's find row; F3 goes to the next match (opening the
// row when none is open) and Shift+F3 to the previous one.
#pragma once

#include "platform/keys.h"

enum class BrowserKey {
  None,
  FocusAddress,
  Refresh,
  Back,
  Forward,
  Stop,
  // The page's own keys, which the browser window answers, and the main
  // window passes on while a page is shown (all but F11): Ctrl+F, F3 and
  // Shift+F3; Ctrl+plus (Ctrl+=, the keypad's plus), Ctrl+minus and Ctrl+0;
  // Ctrl+P; F11.
  Find,
  FindNext,
  FindPrevious,
  ZoomIn,
  ZoomOut,
  ZoomReset,
  Print,
  FullScreen,
};

// The command of a key press; a key with other modifiers held than the ones
// named above is none of them (Ctrl+Shift+L, Shift+F5, Alt+Escape, Ctrl+F3).
BrowserKey BrowserKeyFor(const platform::KeyPress& press);

// Which of the browser window's address boxes takes the focus: the one of the
// interface level (the header's at level 2, the row's at level 1) when it is
// shown, else the other one when that is shown (a level command of the main
// menu leaves the header's box as it was), else none: the main window's box.
enum class AddressBoxChoice { Header, Row, MainWindow };
AddressBoxChoice AddressBoxFor(int level, bool row_box_shown, bool header_box_shown);
