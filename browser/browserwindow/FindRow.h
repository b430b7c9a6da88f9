// The find row at the foot of the browser window: the text to find (named
// "Find"), the buttons to the previous and next match, the counter of
// matches ("2 of 5", "Not found") and a button that closes the row. The page
// is searched as the text is typed; Enter goes to the next match and
// Shift+Enter to the previous one. The window that owns the row places it
// and answers its other keys.
#pragma once

#include <functional>

#include "browser/browserwindow/FindPosition.h"
#include "browser/browserwindow/WebBrowserControl.h"

class wxButton;
class wxPanel;
class wxRect;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

class FindRow {
 public:
  // page outlives the row; on_close_pressed runs when the row's close button
  // is pressed (the owner closes the row and lays out its page again).
  FindRow(wxWindow* parent, WebBrowserControl& page, std::function<void()> on_close_pressed);

  bool IsOpen() const { return open_; }
  // The row's height while it is open.
  int Height() const;
  // Puts the row at bounds (of its parent).
  void Place(const wxRect& bounds);
  // Shows the row with the keyboard focus in its field and the field's text
  // selected, to type over; a text kept from before is searched again at the
  // first step.
  void Open();
  // Hides the row and ends the search: no match stays highlighted. The text
  // stays for the next open.
  void Close();
  // Goes to the next or previous match, wrapping around; nothing before the
  // page has counted a match. A text not searched since the row opened, or
  // not found, is searched (from the first match) instead.
  void Step(FindStep step);
  // The page's count of the matches of the text searched, after the search
  // and after each step; more: the count stopped there.
  void CountMatches(int match_count, bool more);
  // Whether the keyboard focus is in the row.
  bool HasFocus() const;

 private:
  // The text changed: a new search, or none for an empty field.
  void Search();
  void ShowCounter();

  WebBrowserControl& page_;
  wxPanel* panel_;
  wxTextCtrl* field_;
  wxButton* previous_button_;
  wxButton* next_button_;
  wxStaticText* counter_;
  wxButton* close_button_;
  bool open_ = false;
  bool searched_ = false;  // the field's text has been searched since the row opened
  FindPosition position_;
};
