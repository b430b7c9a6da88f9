/*
 * Turns a key press into a browser command and picks the address box that gets the focus. Both
 * functions work from their arguments alone and keep no state, so callers carry out the result
 * themselves.
 */
#include "browser/core/BrowserKeys.h"

#include <wx/defs.h>

BrowserKey BrowserKeyFor(const platform::KeyPress& press) {
  // The modifiers are matched as one whole value, so a combination without its own case ends in
  // None.
  switch (press.modifiers) {
    case wxMOD_NONE:
      if (press.key == WXK_F5) return BrowserKey::Refresh;
      if (press.key == WXK_ESCAPE) return BrowserKey::Stop;
      if (press.key == WXK_F11) return BrowserKey::FullScreen;
      if (press.key == WXK_F3) return BrowserKey::FindNext;
      return BrowserKey::None;
    case wxMOD_SHIFT:
      if (press.key == WXK_F3) return BrowserKey::FindPrevious;
      return BrowserKey::None;
    case wxMOD_CONTROL:
      // Letters are compared as capitals only; a key of 'l' would give None.
      if (press.key == 'L') return BrowserKey::FocusAddress;
      if (press.key == 'R') return BrowserKey::Refresh;
      if (press.key == 'F') return BrowserKey::Find;
      if (press.key == '+' || press.key == '=') return BrowserKey::ZoomIn;
      if (press.key == '-') return BrowserKey::ZoomOut;
      if (press.key == '0') return BrowserKey::ZoomReset;
      if (press.key == 'P') return BrowserKey::Print;
      return BrowserKey::None;
    case wxMOD_CONTROL | wxMOD_SHIFT:
      // Plus is Shift+= on many layouts.
      if (press.key == '+' || press.key == '=') return BrowserKey::ZoomIn;
      return BrowserKey::None;
    case wxMOD_ALT:
      if (press.key == 'D') return BrowserKey::FocusAddress;
      if (press.key == WXK_LEFT) return BrowserKey::Back;
      if (press.key == WXK_RIGHT) return BrowserKey::Forward;
      return BrowserKey::None;
    default:
      return BrowserKey::None;
  }
}

AddressBoxChoice AddressBoxFor(int level, bool row_box_shown, bool header_box_shown) {
  // Only level 1 prefers the row; level 0 with both boxes shown gives Header, as level 2 does.
  const bool row_first = level == 1;
  if (row_first && row_box_shown) return AddressBoxChoice::Row;
  if (header_box_shown) return AddressBoxChoice::Header;
  if (row_box_shown) return AddressBoxChoice::Row;
  return AddressBoxChoice::MainWindow;
}
