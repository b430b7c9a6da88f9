// A list of texts that drops down under a control and offers them, as an
// address box offers addresses while the user types. It lives in a window of
// its own that never takes the keyboard focus, so the control keeps it and
// typing goes on, and it grabs neither the pointer nor the keyboard: a click
// elsewhere is not eaten. A press of a mouse button anywhere in the control's
// own window closes it, and that press goes on to what it was on. A screen
// reader finds it as a list box, named as given, whose items read as its texts.
// An item shows without its control characters, and one too long for the
// list shows its start and end around an ellipsis; a screen reader reads the
// whole of it, control characters left out.
#pragma once

#include <wx/gdicmn.h>

#include <functional>
#include <string>
#include <vector>

class wxWindow;
typedef struct _GtkWidget GtkWidget;
typedef struct _GtkGesture GtkGesture;

namespace platform {

class DropDownList {
 public:
  // anchor is the control it drops under, and outlives it; name is 8-bit.
  DropDownList(wxWindow* anchor, const std::string& name);
  ~DropDownList();
  DropDownList(const DropDownList&) = delete;
  DropDownList& operator=(const DropDownList&) = delete;

  // Shows the items (8-bit texts) under the anchor, as wide as it, with none
  // selected (DropDownBounds places it); with no items it closes.
  void Open(const std::vector<std::string>& items);
  void Close();
  bool IsOpen() const { return open_; }
  // The items shown (none while closed).
  const std::vector<std::string>& Items() const { return items_; }
  // The selected item's index; -1 for none.
  int Selected() const { return selected_; }
  // Selects an item by its index, or none with -1.
  void Select(int index);

  // An item clicked, with its text; the list has closed first.
  std::function<void(const std::string&)> OnChoose;

 private:
  static void RowActivated(GtkWidget* list, GtkWidget* row, DropDownList* self);
  static void PressedInAnchorWindow(GtkGesture* gesture, int presses, double x, double y,
                                    DropDownList* self);

  wxWindow* anchor_;
  GtkWidget* window_;  // a popup window: no focus, no grab
  GtkWidget* list_;    // the list box inside it
  GtkGesture* press_;  // presses in the anchor's top-level window, before their target
  std::vector<std::string> items_;
  int selected_ = -1;
  bool open_ = false;
};

// Where a list of the given height drops down for an anchor (screen
// coordinates): under it and as wide as it, but never wider than the screen
// and moved sideways to lie on it; above the anchor when there is more room
// there than below and the list does not fit below.
wxRect DropDownBounds(const wxRect& anchor, int list_height, const wxRect& screen);

}  // namespace platform
