// The drop-down of an address box: while the user types, the history's
// addresses that hold the typed text drop down under the box (at most eight,
// in the order of AddressOffers.h). Down and Up move through them, Enter goes
// to the one chosen (as does a click on it); Escape, a click elsewhere, the
// box losing the focus or its window moving closes the list and leaves the
// box as it was. The box keeps the keyboard focus all along. With nothing
// chosen, every key does what it does without the list.
#pragma once

#include <wx/event.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dropdown.h"
#include "platform/keys.h"

class wxTextCtrl;
class wxWindow;

// The list's name, as a screen reader reads it.
inline constexpr const char kSuggestionsName[] = "Suggestions";

// Put before the box's own handlers (it is pushed on the box's handler
// stack), it takes the keys that move through and choose the offers.
class AddressCompletion : public wxEvtHandler {
 public:
  // box and history outlive it; go goes to the address chosen (as Go does).
  AddressCompletion(wxTextCtrl* box, const std::vector<std::string>& history,
                    std::function<void(const std::string&)> go);
  ~AddressCompletion() override;

  // A key the box's window answers before the focused control: Escape while
  // the list is open closes it and is taken (true); loading is not stopped.
  bool TakeKey(const platform::KeyPress& press);
  bool IsOpen() const { return list_.IsOpen(); }

 private:
  void KeyDown(wxKeyEvent& event);
  void KeyUp(wxKeyEvent& event);
  void TextChanged(wxCommandEvent& event);
  void FocusLost(wxFocusEvent& event);
  void BoxShown(wxShowEvent& event);
  void WindowActivated(wxActivateEvent& event);
  void WindowMoved(wxMoveEvent& event);
  void WindowSized(wxSizeEvent& event);
  void WindowShown(wxShowEvent& event);
  void Choose(int index);

  wxTextCtrl* box_;
  wxWindow* window_;  // the box's top-level window
  const std::vector<std::string>& history_;
  std::function<void(const std::string&)> go_;
  platform::DropDownList list_;
  // A key went down in the box and has not come up: a text change now is
  // the user's typing, not the program setting the box.
  bool typing_ = false;
};

// The offer selected after a step of Down (+1) or Up (-1), of count offers,
// from selected (-1: none, the box's own text): Down from none goes to the
// first and stops at the last; Up from the first goes back to none.
int StepOffer(int selected, int count, int step);
