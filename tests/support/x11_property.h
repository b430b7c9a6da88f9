// Other programs' windows through Xlib: shared by the test driver of other
// programs' windows and the start-up benchmark.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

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
