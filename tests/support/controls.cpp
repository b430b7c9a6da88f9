/*
 * Searches start from one recursive walk of the window tree, which FindControls filters by name or
 * label and the header's templates filter by type. Pictures and menu items are looked up through
 * the platform's own objects instead. Lookups that find nothing return null or an empty list, so a
 * test can assert on the result.
 */
#include "support/controls.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/control.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include "platform/ansi.h"

namespace {

// Adds a parent before its descendants, and finishes one child's subtree before the next sibling;
// the nth argument of FindControl counts in this order.
void Collect(wxWindow* window, std::vector<wxWindow*>& found) {
  for (wxWindow* child : window->GetChildren()) {
    if (child->IsTopLevel()) continue;  // another window's (a dialog's) controls
    found.push_back(child);
    Collect(child, found);
  }
}

}  // namespace

std::vector<wxWindow*> AllControls(wxWindow* top) {
  std::vector<wxWindow*> found;
  if (top != nullptr) Collect(top, found);
  return found;
}

std::vector<wxWindow*> FindControls(wxWindow* top, const std::string& text) {
  const wxString wanted = platform::ToWx(text);
  std::vector<wxWindow*> found;
  for (wxWindow* control : AllControls(top)) {
    // A text box's label is its text, which the user typed: only its name counts.
    const bool labelled = dynamic_cast<wxTextCtrl*>(control) == nullptr;
    if (control->GetName() == wanted || (labelled && control->GetLabel() == wanted)) {
      found.push_back(control);
    }
  }
  return found;
}

wxTextCtrl* AddressBox(wxWindow* window, size_t nth) {
  return FindControl<wxTextCtrl>(window, "Address", nth);
}

bool PressButton(wxButton* button) {
  if (button == nullptr) return false;
  wxCommandEvent press(wxEVT_BUTTON, button->GetId());
  // A hand-made event has no sender until it is set, and handlers may ask for it.
  press.SetEventObject(button);
  button->HandleWindowEvent(press);  // errors reach the program's handler, as a click's do
  return true;
}

std::string ShownCaption(wxWindow* top) {
  const gchar* title = gtk_window_get_title(GTK_WINDOW(top->GetHandle()));
  // GTK returns null for a window without a title, which std::string must not be built from.
  return title != nullptr ? title : "";
}

platform::Picture* FindPicture(platform::Form* window, const std::string& name) {
  return window != nullptr ? window->Surface()->PictureNamed(name) : nullptr;
}

// Goes down one level per caption, taking the first match among duplicates. An empty list returns
// menu itself.
platform::MenuItem* FindMenuItem(platform::MenuItem& menu,
                                 std::initializer_list<const char*> captions) {
  platform::MenuItem* current = &menu;
  for (const char* caption : captions) {
    platform::MenuItem* next = nullptr;
    for (const auto& item : current->Items()) {
      if (item->Caption == caption) {
        next = item.get();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
  }
  return current;
}
