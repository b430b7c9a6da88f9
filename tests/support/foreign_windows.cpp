/*
 * Drives and inspects windows of other processes over an X connection of its own, opened in the
 * constructor and closed in the destructor. Find yields a window id that the other methods take;
 * the id may go stale at any moment, so methods given a window silence X errors while they work.
 * Requests are buffered by Xlib, which is why methods end with XSync: it sends them and waits
 * until the server has handled them.
 */
#include "support/foreign_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <stdexcept>

#include "support/x11_property.h"

namespace {

// A window of another process may go away between two requests; that is no
// reason to end the test process, which Xlib's default handler would do.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Swaps the error handler for the life of the object. The handler is global to the process, not to
// one display, so the previous one is put back at the end of the scope.
class QuietErrors {
 public:
  QuietErrors() : previous_(XSetErrorHandler(IgnoreError)) {}
  ~QuietErrors() { XSetErrorHandler(previous_); }

 private:
  XErrorHandler previous_;
};

}  // namespace

ForeignWindows::ForeignWindows() : display_(XOpenDisplay(nullptr)) {
  if (display_ == nullptr) throw std::runtime_error("no X display");
}

ForeignWindows::~ForeignWindows() { XCloseDisplay(display_); }

unsigned long ForeignWindows::Find(pid_t pid, const std::string& utf8_title) {
  QuietErrors quiet;
  const Window found =
      FindShownWindow(display_, pid, [&](const std::string& title) { return title == utf8_title; });
  // Errors arrive later than the requests that cause them. Syncing while quiet still lives makes
  // them reach IgnoreError and not the restored handler.
  XSync(display_, False);
  return found;
}

wxRect ForeignWindows::ScreenRect(unsigned long window) {
  QuietErrors quiet;
  // Zeroed so that a window that has gone gives an empty rectangle at 0, 0.
  XWindowAttributes attributes{};
  XGetWindowAttributes(display_, window, &attributes);
  int x = 0, y = 0;
  Window child;
  // Attributes give a position relative to the parent, which may be a window manager's frame;
  // translating the window's own origin to the root gives screen coordinates.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  XSync(display_, False);
  return wxRect(x, y, attributes.width, attributes.height);
}

void ForeignWindows::Close(unsigned long window) {
  QuietErrors quiet;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window,
  // which may then close it or not.
  XSendEvent(display_, window, False, NoEventMask, &event);
  XSync(display_, False);
}

std::vector<unsigned long> ForeignWindows::Picture(unsigned long window) {
  QuietErrors quiet;
  XWindowAttributes attributes{};
  // XGetImage fails with BadMatch on a window that is not viewable, so such a window ends here
  // with no pixels.
  if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable) {
    return {};
  }
  // The contents of covered areas are undefined in XGetImage, hence the raise first.
  XRaiseWindow(display_, window);
  XImage* image =
      XGetImage(display_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  XSync(display_, False);
  // The window can still vanish after the check above, or reach past the screen edge; the image is
  // then null.
  if (image == nullptr) return {};
  std::vector<unsigned long> pixels;
  pixels.reserve(static_cast<size_t>(image->width) * image->height);
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) pixels.push_back(XGetPixel(image, x, y));
  }
  XDestroyImage(image);
  return pixels;
}

bool ForeignWindows::Drawn(unsigned long window) {
  const std::vector<unsigned long> pixels = Picture(window);
  // With no pixels the predicate is not called, so front() is not reached and the answer is false.
  return std::any_of(pixels.begin(), pixels.end(),
                     [&](unsigned long pixel) { return pixel != pixels.front(); });
}

void ForeignWindows::GiveKeyboard(unsigned long window) {
  QuietErrors quiet;
  XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
  XSync(display_, False);
}

void ForeignWindows::MovePointer(const wxPoint& screen) {
  // Screen -1 means the one the pointer is on now.
  XTestFakeMotionEvent(display_, -1, screen.x, screen.y, CurrentTime);
  XSync(display_, False);
}

void ForeignWindows::ClickAt(const wxPoint& screen) {
  XTestFakeMotionEvent(display_, -1, screen.x, screen.y, CurrentTime);
  XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
  XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
  XSync(display_, False);
}

void ForeignWindows::PressReturn() {
  PressKey(display_, XK_Return);
  XSync(display_, False);
}

void ForeignWindows::TypeAndEnter(unsigned long window, const std::string& text) {
  QuietErrors quiet;
  ::TypeAndEnter(display_, window, text);
}
