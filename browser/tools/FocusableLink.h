// A label that acts as a link and that the keyboard reaches. A label takes no
// focus, so it lies on a host window of its own size (and the pixel it moves
// by while the mouse presses it): Tab stops on the host, Enter there runs the
// link's command, and the label is underlined while the host has the focus.
// A click of the mouse never gives it the focus, so a mouse user sees the
// label as before. The label keeps its text on the accessibility bus; the
// host is named after it there, as a link whose action a screen reader can
// invoke.
#pragma once

#include <wx/stattext.h>
#include <wx/window.h>

#include <functional>

class FocusableLink : public wxWindow {
 public:
  // The label's text, place in the parent, size (wxDefaultSize: its text's)
  // and style (wxST_NO_AUTORESIZE).
  FocusableLink(wxWindow* parent, const wxString& text, const wxPoint& place, const wxSize& size,
                long label_style = 0);

  wxStaticText* Label() const { return label_; }
  // The label's place inside the host while at rest; a press moves it from there.
  static wxPoint RestingPlace() { return wxPoint(0, 0); }

  // Following the link: Enter while it has the focus, or a screen reader's
  // action on it.
  std::function<void()> OnFollow;

  // Only Tab gives it the focus, never a click.
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return true; }

 private:
  void ShowFocusMark(bool focused);

  wxStaticText* label_;
};
