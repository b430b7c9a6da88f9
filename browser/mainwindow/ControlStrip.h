// The main window as the browser window uses it: its address box, its
// navigation commands, its progress pointer and its popup menu. The browser
// window's own buttons, boxes and keys run the main window's commands.
#pragma once

#include <cstdint>
#include <string>

#include "browser/core/BrowserKeys.h"
#include "browser/core/WindowInterfaces.h"
#include "platform/menus.h"

class ControlStrip : public Navigator {
 public:
  virtual void Back() = 0;
  virtual void Forward() = 0;
  virtual void Stop() = 0;
  // Chooses Navigate > Refresh.
  virtual void ChooseRefreshItem() = 0;
  // The address of the page shown, at the end of a load (8-bit text): into
  // the address box, unless the user is typing there (the box has the focus
  // and its text changed since the last Go), whose text then stays; Escape in
  // the box puts this address back. No command runs.
  virtual void ShowPageAddress(const std::string& address) = 0;
  // Brings the main window to the front with the keyboard focus in the
  // address box and its text selected.
  virtual void FocusAddress() = 0;
  // The command of a browser key; false for a key that is none of them.
  virtual bool RunBrowserKey(BrowserKey key) = 0;
  // The page's load progress on the gauge and the pointer; returns the
  // percentage done. A negative maximum is refused with the gauge's error.
  virtual int ShowProgress(int32_t progress, int32_t progress_max) = 0;
  // The percentage done as the last progress report left it.
  virtual int PercentDone() const = 0;
  // The popup menu, which the browser window's header and page offer too.
  virtual platform::MenuItem& PopupMenu() = 0;

 protected:
  ~ControlStrip() = default;
};
