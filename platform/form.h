// A top-level window as the program's windows expect it: created hidden at its
// first place, a show handler that runs on each change from hidden to shown,
// and a close that only hides unless the window says otherwise.
#pragma once

#include <wx/frame.h>

#include <functional>

#include "platform/graphics.h"

namespace platform {

enum class Border {
  Fixed,              // single fixed border: system menu and close box, no resizing
  FixedMinimize,      // as Fixed, with a minimise box
  Sizeable,           // ordinary sizeable border with the usual title-bar buttons
  SizeableCloseOnly,  // sizeable, close box as its only title-bar button
  SizeableMaximize,   // sizeable, close and maximise boxes
  None,               // no border and no title bar
};

class Form : public wxFrame {
 public:
  // size is the outer size, or the client size when client_size is set.
  Form(const std::string& caption, wxPoint place, wxSize size, Border border, bool client_size);

  bool Show(bool show = true) override;
  // The surface every picture of the window is painted on; child controls go on it.
  GraphicSurface* Surface() const { return surface_; }
  // Control characters (a page title's escape sequences, bells) are left out
  // of the caption the desktop shows.
  void SetCaption(const std::string& caption);
  void SetCaption(const std::wstring& caption);  // in any script
  std::string Caption() const;

 protected:
  virtual void HandleShow() {}
  // Default: hide the window and let the program go on.
  virtual void HandleClose(wxCloseEvent& event);

 private:
  GraphicSurface* surface_;
};

// Runs `then` once `window` has painted for the first time and the events
// queued by then are handled: the drawn window reaches the screen first. Its
// errors go to the error report. Runs even if the window has gone meanwhile.
void AfterFirstPaint(wxWindow* window, std::function<void()> then);

// A window whose place the layout leaves open gets the toolkit's default.
inline const wxPoint kDefaultPlace = wxDefaultPosition;

}  // namespace platform
