// Other programs' windows through Xlib and XTest: shared by the test driver
// of other programs' windows and the start-up benchmark.
#pragma once

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <functional>
#include <string>

// A property's bytes (format 8) or first value (format 32); empty when absent.
inline std::string Property(Display* display, Window window, Atom property, Atom type) {
  Atom actual_type;
  int format;
  unsigned long count, remaining;
  unsigned char* data = nullptr;
  std::string value;
  if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actual_type, &format,
                         &count, &remaining, &data) == Success &&
      data != nullptr) {
    if (format == 8) value.assign(reinterpret_cast<char*>(data), count);
    if (format == 32 && count > 0) value = std::to_string(*reinterpret_cast<unsigned long*>(data));
  }
  if (data != nullptr) XFree(data);
  return value;
}

// A shown top-level window of pid whose UTF-8 title passes; 0 when there is none.
inline Window FindShownWindow(Display* display, pid_t pid,
                              const std::function<bool(const std::string&)>& title_passes) {
  const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
  const Atom name_atom = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8_atom = XInternAtom(display, "UTF8_STRING", False);
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count && found == 0; ++i) {
      XWindowAttributes attributes;
      if (!XGetWindowAttributes(display, children[i], &attributes) ||
          attributes.map_state != IsViewable) {
        continue;
      }
      if (Property(display, children[i], pid_atom, XA_CARDINAL) == std::to_string(pid) &&
          title_passes(Property(display, children[i], name_atom, utf8_atom))) {
        found = children[i];
      }
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

// A key pressed and released as a user types it, with Shift where the
// character needs it and Control when asked.
inline void PressKey(Display* display, KeySym symbol, bool control = false) {
  const KeyCode code = XKeysymToKeycode(display, symbol);
  const bool shift = XkbKeycodeToKeysym(display, code, 0, 0) != symbol;
  const KeyCode shift_code = XKeysymToKeycode(display, XK_Shift_L);
  const KeyCode control_code = XKeysymToKeycode(display, XK_Control_L);
  if (control) XTestFakeKeyEvent(display, control_code, True, CurrentTime);
  if (shift) XTestFakeKeyEvent(display, shift_code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(display, shift_code, False, CurrentTime);
  if (control) XTestFakeKeyEvent(display, control_code, False, CurrentTime);
}

// Gives the window the keyboard as a window manager would, replaces the text
// of its focused box (Ctrl+A) with text and presses Enter.
inline void TypeAndEnter(Display* display, Window window, const std::string& text) {
  XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
  PressKey(display, XK_a, true);
  for (char c : text) PressKey(display, static_cast<KeySym>(static_cast<unsigned char>(c)));
  PressKey(display, XK_Return);
  XSync(display, False);
}
