#include "platform/menus.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <map>

#include "platform/ansi.h"
#include "platform/application.h"

namespace platform {
namespace {

std::map<wxWindow*, MenuItem*>& PopupMenus() {
  static std::map<wxWindow*, MenuItem*> menus;
  return menus;
}

struct MainMenuEntry {
  MenuItem* menu;
  bool attached;
};
std::map<wxWindow*, MainMenuEntry>& MainMenus() {
  static std::map<wxWindow*, MainMenuEntry> menus;
  return menus;
}

// Forgets a window's menus when it goes, so a new window at the same address
// inherits nothing. Bound once, when the window first names a menu.
void ForgetOnDestroy(wxWindow* window) {
  if (PopupMenus().count(window) || MainMenus().count(window)) return;
  window->Bind(wxEVT_DESTROY, [window](wxWindowDestroyEvent& event) {
    event.Skip();
    if (event.GetEventObject() != window) return;
    PopupMenus().erase(window);
    MainMenus().erase(window);
  });
}

void Append(wxMenu* menu, MenuItem& item) {
  if (!item.Visible) return;
  if (!item.Items().empty()) {
    menu->AppendSubMenu(BuildMenu(item), ToWx(item.Caption));
    return;
  }
  const int id = wxWindow::NewControlId();
  menu->Append(id, ToWx(item.Caption));
  MenuItem* target = &item;
  menu->Bind(
      wxEVT_MENU, [target](wxCommandEvent&) { RunGuarded([target] { target->Click(); }); }, id);
}

MenuItem* FindIn(MenuItem* menu, int key) { return menu ? menu->FindShortCut(key) : nullptr; }

void RunBarCommand(GtkMenuItem*, gpointer command) {
  RunGuarded([command] { static_cast<MenuItem*>(command)->Click(); });
}

// The toolkit takes a quick click on a bar's title for "open and stay open"
// and keeps the bar active, holding the pointer, even without a menu to show;
// the press itself is the command's click, and the bar lets go of the pointer.
gboolean PressBarCommand(GtkWidget* item, GdkEventButton* event, gpointer command) {
  if (event->type != GDK_BUTTON_PRESS) return TRUE;  // a double-click runs it once
  GtkWidget* bar = gtk_widget_get_parent(item);
  if (GTK_IS_MENU_SHELL(bar)) gtk_menu_shell_deactivate(GTK_MENU_SHELL(bar));
  RunBarCommand(GTK_MENU_ITEM(item), command);
  return TRUE;
}

// A title of the bar that is a command runs it, from the mouse and from the
// keyboard (F10, arrows, Enter), and opens nothing: an empty drop-down would
// hold the pointer, so the user's next click (in the window the command
// showed) would only close it.
void MakeBarCommand(wxMenu* menu, MenuItem* command) {
  gtk_menu_item_set_submenu(GTK_MENU_ITEM(menu->m_owner), nullptr);
  g_signal_connect(menu->m_owner, "activate", G_CALLBACK(RunBarCommand), command);  // Enter
  g_signal_connect(menu->m_owner, "button-press-event", G_CALLBACK(PressBarCommand), command);
}

}  // namespace

MenuItem* MenuItem::Add(const std::string& caption, std::function<void()> on_click, int shortcut,
                        bool visible) {
  items_.push_back(std::make_unique<MenuItem>(caption, shortcut, visible));
  items_.back()->OnClick = std::move(on_click);
  return items_.back().get();
}

void MenuItem::Click() {
  if (OnClick) OnClick();
}

MenuItem* MenuItem::FindShortCut(int key) {
  if (key != 0 && ShortCut == key) return this;
  for (auto& item : items_) {
    if (MenuItem* found = item->FindShortCut(key)) return found;
  }
  return nullptr;
}

wxMenu* BuildMenu(MenuItem& parent) {
  auto* menu = new wxMenu();
  for (auto& item : parent.Items()) Append(menu, *item);
  return menu;
}

wxMenuBar* BuildMenuBar(MenuItem& root) {
  auto* bar = new wxMenuBar();
  for (auto& item : root.Items()) {
    if (!item->Visible) continue;
    wxMenu* menu = BuildMenu(*item);
    bar->Append(menu, ToWx(item->Caption));
    if (item->Items().empty()) MakeBarCommand(menu, item.get());
  }
  return bar;
}

void SetPopupMenu(wxWindow* window, MenuItem* menu) {
  ForgetOnDestroy(window);
  PopupMenus()[window] = menu;
}

MenuItem* PopupMenuOf(wxWindow* window) {
  auto it = PopupMenus().find(window);
  return it == PopupMenus().end() ? nullptr : it->second;
}

void ShowPopupMenu(wxWindow* window, MenuItem& menu, const wxPoint& point) {
  std::unique_ptr<wxMenu> shown(BuildMenu(menu));
  window->PopupMenu(shown.get(), point);
}

void SetMainMenu(wxWindow* frame, MenuItem* menu) {
  ForgetOnDestroy(frame);
  MainMenus()[frame] = {menu, true};
}

void DetachMainMenu(wxWindow* frame) {
  auto it = MainMenus().find(frame);
  if (it != MainMenus().end()) it->second.attached = false;
}

bool RouteShortCut(wxWindow* focus, int key) {
  auto run = [](MenuItem* item) {
    if (!item) return false;
    item->Click();
    return true;
  };
  wxWindow* top = focus ? wxGetTopLevelParent(focus) : nullptr;
  for (wxWindow* w = focus; w; w = w->IsTopLevel() ? nullptr : w->GetParent()) {
    if (run(FindIn(PopupMenuOf(w), key))) return true;
  }
  auto attached_menu = [](wxWindow* frame) -> MenuItem* {
    auto it = MainMenus().find(frame);
    return it != MainMenus().end() && it->second.attached ? it->second.menu : nullptr;
  };
  if (top && run(FindIn(attached_menu(top), key))) return true;
  wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  if (main && main != top && main->IsEnabled() && run(FindIn(attached_menu(main), key))) {
    return true;
  }
  return false;
}

}  // namespace platform
