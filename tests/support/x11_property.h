// One property of an X window, read through Xlib: shared by the test driver
// of other programs' windows and the start-up benchmark.
#pragma once

#include <X11/Xlib.h>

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
