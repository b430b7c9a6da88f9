// Finding a window's controls the way a user or a screen reader knows them:
// by the text they show (buttons, labels) or by their name (text boxes,
// lists, pictures), never by the window's fields.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/menus.h"

class wxButton;
class wxTextCtrl;
class wxWindow;

// The controls inside top, in creation order; those whose label or name is text.
std::vector<wxWindow*> AllControls(wxWindow* top);
std::vector<wxWindow*> FindControls(wxWindow* top, const std::string& text);

// The nth control of that label or name that is a T; nullptr when none. Test
// code asserts on the result before using it.
template <typename T>
T* FindControl(wxWindow* top, const std::string& text, size_t nth = 0) {
  for (wxWindow* control : FindControls(top, text)) {
    if (T* found = dynamic_cast<T*>(control)) {
      if (nth-- == 0) return found;
    }
  }
  return nullptr;
}

// The one control of role T inside top, found by its role alone (a button
// whose caption changes); nullptr when there is none or more than one.
template <typename T>
T* OnlyControl(wxWindow* top) {
  T* only = nullptr;
  for (wxWindow* control : AllControls(top)) {
    if (T* found = dynamic_cast<T*>(control)) {
      if (only != nullptr) return nullptr;
      only = found;
    }
  }
  return only;
}

// The address box a user types into: the main window's, or the browser
// window's in its row (nth 0) or its header (nth 1).
wxTextCtrl* AddressBox(wxWindow* window, size_t nth = 0);

// Presses a button as a screen reader's press action does: its command runs
// whether the button is on screen or not. false when there is no button.
bool PressButton(wxButton* button);

// The caption the toolkit hands the desktop for a top-level window, in UTF-8:
// every character, as a user sees it in the title bar.
std::string ShownCaption(wxWindow* top);

// A picture of a window by its name ("Go", "Background"); nullptr when none.
platform::Picture* FindPicture(platform::Form* window, const std::string& name);

// An item of a menu by the captions leading to it ({"Features", "Time"}),
// hidden items included; nullptr when none.
platform::MenuItem* FindMenuItem(platform::MenuItem& menu,
                                 std::initializer_list<const char*> captions);
