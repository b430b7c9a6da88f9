/*
 * Watches the box's events ahead of the box itself and turns typing into a list of offers drawn
 * from the history. A key going down marks the text change that follows as typing, which opens the
 * list; the arrows then move the selection, and Enter or a click hands the address to the go
 * callback. Hiding, moving or deactivating the window closes the list.
 */
#include "browser/mainwindow/AddressCompletion.h"

#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <utility>

#include "browser/core/AddressOffers.h"
#include "platform/ansi.h"

AddressCompletion::AddressCompletion(wxTextCtrl* box, const std::vector<std::string>& history,
                                     std::function<void(const std::string&)> go)
    : box_(box),
      window_(wxGetTopLevelParent(box)),
      history_(history),
      go_(std::move(go)),
      list_(box, kSuggestionsName) {
  list_.OnChoose = [this](const std::string& address) { go_(address); };
  Bind(wxEVT_KEY_DOWN, &AddressCompletion::KeyDown, this);
  Bind(wxEVT_KEY_UP, &AddressCompletion::KeyUp, this);
  Bind(wxEVT_TEXT, &AddressCompletion::TextChanged, this);
  Bind(wxEVT_KILL_FOCUS, &AddressCompletion::FocusLost, this);
  Bind(wxEVT_SHOW, &AddressCompletion::BoxShown, this);
  // On top of the box's handler stack, the handlers bound above run before the box's own, so a key
  // they do not skip goes no further.
  box_->PushEventHandler(this);
  window_->Bind(wxEVT_ACTIVATE, &AddressCompletion::WindowActivated, this);
  window_->Bind(wxEVT_MOVE, &AddressCompletion::WindowMoved, this);
  window_->Bind(wxEVT_SIZE, &AddressCompletion::WindowSized, this);
  window_->Bind(wxEVT_SHOW, &AddressCompletion::WindowShown, this);
}

AddressCompletion::~AddressCompletion() {
  window_->Unbind(wxEVT_ACTIVATE, &AddressCompletion::WindowActivated, this);
  window_->Unbind(wxEVT_MOVE, &AddressCompletion::WindowMoved, this);
  window_->Unbind(wxEVT_SIZE, &AddressCompletion::WindowSized, this);
  window_->Unbind(wxEVT_SHOW, &AddressCompletion::WindowShown, this);
  // Takes this handler off the stack without deleting it; the box and its window must still exist
  // here.
  box_->RemoveEventHandler(this);
}

bool AddressCompletion::TakeKey(const platform::KeyPress& press) {
  if (press.key != WXK_ESCAPE || press.modifiers != 0 || !list_.IsOpen()) return false;
  list_.Close();
  return true;
}

void AddressCompletion::KeyDown(wxKeyEvent& event) {
  if (list_.IsOpen() && event.GetModifiers() == wxMOD_NONE) {
    const int count = static_cast<int>(list_.Items().size());
    switch (event.GetKeyCode()) {
      case WXK_DOWN:
      case WXK_NUMPAD_DOWN:
        list_.Select(StepOffer(list_.Selected(), count, +1));
        return;
      case WXK_UP:
      case WXK_NUMPAD_UP:
        list_.Select(StepOffer(list_.Selected(), count, -1));
        return;
      case WXK_RETURN:
      case WXK_NUMPAD_ENTER:
        // Nothing chosen: the list goes and Enter goes to the box's own text.
        if (list_.Selected() >= 0) {
          // This Enter is not skipped, so the main window's key handler does not note it and its
          // release does not run Go a second time.
          Choose(list_.Selected());
          return;
        }
        list_.Close();
        break;
    }
  }
  // Set before the key is passed on, so that it holds when the box's text changes.
  typing_ = true;
  event.Skip();
}

void AddressCompletion::KeyUp(wxKeyEvent& event) {
  typing_ = false;
  event.Skip();
}

void AddressCompletion::TextChanged(wxCommandEvent& event) {
  // Passed on in either case: the main window's own text handler marks the address as edited.
  event.Skip();
  // The program putting an address into the box (a page loaded) offers
  // nothing and takes away what was offered for the text before.
  if (!typing_ || wxWindow::FindFocus() != box_) {
    list_.Close();
    return;
  }
  // Typed as Go takes it: "日" finds the entries that hold "%E6%97%A5".
  list_.Open(AddressOffers(platform::FromWxAddress(box_->GetValue()), history_));
}

void AddressCompletion::Choose(int index) {
  // Copied before the list closes, so the address does not depend on what the list keeps; at()
  // throws for an index out of range.
  const std::string address = list_.Items().at(static_cast<size_t>(index));
  list_.Close();
  go_(address);
}

void AddressCompletion::FocusLost(wxFocusEvent& event) {
  event.Skip();
  list_.Close();
  typing_ = false;  // the key's release goes elsewhere
}

void AddressCompletion::BoxShown(wxShowEvent& event) {
  event.Skip();
  if (!event.IsShown()) list_.Close();
}

void AddressCompletion::WindowActivated(wxActivateEvent& event) {
  event.Skip();
  if (!event.GetActive()) list_.Close();
}

void AddressCompletion::WindowMoved(wxMoveEvent& event) {
  event.Skip();
  list_.Close();
}

void AddressCompletion::WindowSized(wxSizeEvent& event) {
  event.Skip();
  list_.Close();
}

// Hiding the window sends no show event to the box, so BoxShown alone would miss it.
void AddressCompletion::WindowShown(wxShowEvent& event) {
  event.Skip();
  if (!event.IsShown()) list_.Close();
}

int StepOffer(int selected, int count, int step) {
  // Without this, Up from a stale selection of 3 in an empty list would give 2.
  if (count <= 0) return -1;
  if (step > 0) return std::min(selected + 1, count - 1);
  return std::max(selected - 1, -1);
}
