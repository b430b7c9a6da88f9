// Menus as the program describes them: items with a caption, a shortcut key
// and a visibility, where a hidden item still answers its shortcut. The
// toolkit menus are built from these for display; shortcut keys are routed
// here, in the class library's order:
//   1. the popup menus of the focused control and of each of its parents,
//      inner first;
//   2. the main menu of the window holding the focused control;
//   3. the main menu of the application's main window, while it is enabled
//      and its main menu is attached.
#pragma once

#include <wx/menu.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxFrame;
class wxWindow;

namespace platform {

class MenuItem {
 public:
  MenuItem() = default;
  MenuItem(std::string caption, int shortcut, bool visible)
      : Caption(std::move(caption)), ShortCut(shortcut), Visible(visible) {}
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  // Adds a sub-item; the parent keeps it.
  MenuItem* Add(const std::string& caption, std::function<void()> on_click = nullptr,
                int shortcut = 0, bool visible = true);
  // The click: runs OnClick, if any.
  void Click();
  // This item or one below it, hidden ones included, with that shortcut key.
  MenuItem* FindShortCut(int key);
  const std::vector<std::unique_ptr<MenuItem>>& Items() const { return items_; }

  std::string Caption;
  int ShortCut = 0;  // a wx key code (WXK_F1), 0 for none
  bool Visible = true;
  std::function<void()> OnClick;

 private:
  std::vector<std::unique_ptr<MenuItem>> items_;
};

// A toolkit menu of the visible sub-items of parent; selecting one clicks it.
// The caller owns the result.
wxMenu* BuildMenu(MenuItem& parent);
// A menu bar of the visible top-level items of root. A top-level item without
// sub-items is a command: choosing its title runs it and opens no menu.
wxMenuBar* BuildMenuBar(MenuItem& root);

// The popup menu a window names (nullptr for none).
void SetPopupMenu(wxWindow* window, MenuItem* menu);
MenuItem* PopupMenuOf(wxWindow* window);
// Shows a popup menu at a point of window.
void ShowPopupMenu(wxWindow* window, MenuItem& menu, const wxPoint& point);

// A window's main menu, and whether it is attached (shown and answering keys).
void SetMainMenu(wxWindow* frame, MenuItem* menu);
void DetachMainMenu(wxWindow* frame);

// Offers a key to the menus in the order above; true when an item ran.
bool RouteShortCut(wxWindow* focus, int key);

}  // namespace platform
