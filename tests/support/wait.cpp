/*
 * Drives the program's wxWidgets windows on GTK from test code, by running the event loop by hand
 * and simulating mouse and keyboard. PumpEvents is the base: WaitFor repeats it around a
 * condition, and the input helpers call it between steps, because simulated input has no effect
 * until the loop has dispatched it. MenuAnswer serves the case where a popup's own loop holds the
 * caller, polling AnyMenuOpen from a timer.
 */
#include "support/wait.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/window.h>

bool WaitFor(const std::function<bool()>& cond, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!cond()) {
    // Past the deadline cond is asked once more, so a change made by the last pump still counts.
    if (std::chrono::steady_clock::now() > deadline) return cond();
    PumpEvents(1);
    // Leaves the X server and timers time to produce events instead of spinning.
    wxMilliSleep(2);
  }
  return true;
}

void PumpEvents(int rounds) {
  // Handling an event can queue further events or idle work, which the next round picks up.
  for (int i = 0; i < rounds; ++i) {
    if (auto* loop = wxEventLoopBase::GetActive()) {
      while (loop->Pending()) loop->Dispatch();
    }
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
  }
}

void FocusForTyping(wxWindow* control) {
  wxWindow* top = wxGetTopLevelParent(control);
  top->Raise();
  WaitFor([top] { return top->IsShownOnScreen(); });
  wxUIActionSimulator sim;
  // Three pixels in from the corner, so that the pointer lies inside the control and not on its
  // edge.
  sim.MouseMove(control->GetScreenRect().GetPosition() + wxPoint(3, 3));
  PumpEvents();
  control->SetFocus();
  WaitFor([control] { return wxWindow::FindFocus() == control; });
  PumpEvents();
}

void ClickControl(wxWindow* control) {
  WaitFor([control] { return control->IsShownOnScreen(); });
  wxGetTopLevelParent(control)->Raise();
  PumpEvents();
  wxUIActionSimulator sim;
  sim.MouseMove(control->GetScreenRect().GetPosition() + control->GetSize() / 2);
  PumpEvents();
  sim.MouseClick();
  PumpEvents();
}

bool SelectMenuBarItem(wxFrame* frame, const char* menu_title, const char* item) {
  wxMenuBar* bar = frame->GetMenuBar();
  if (!bar) return false;
  const int index = bar->FindMenu(wxString::FromUTF8(menu_title));
  if (index == wxNOT_FOUND) return false;
  wxMenu* menu = bar->GetMenu(index);
  const int id = menu->FindItem(wxString::FromUTF8(item));
  if (id == wxNOT_FOUND) return false;
  // Sends the item's command without opening the menu on the screen, so no popup loop starts.
  menu->SendEvent(id);
  PumpEvents();
  return true;
}

namespace {
// The middle of a title of a frame's menu bar on the screen;
// wxDefaultPosition when there is no such title.
wxPoint MenuBarTitleOnScreen(wxFrame* frame, const char* title) {
  wxMenuBar* bar = frame->GetMenuBar();
  const int index = bar ? bar->FindMenu(wxString::FromUTF8(title)) : wxNOT_FOUND;
  if (index == wxNOT_FOUND) return wxDefaultPosition;
  // In wxGTK this is the menu item widget in the bar that the menu hangs from.
  GtkWidget* item = bar->GetMenu(index)->m_owner;
  GtkAllocation place;
  gtk_widget_get_allocation(item, &place);
  int x = 0, y = 0;
  gdk_window_get_origin(gtk_widget_get_window(item), &x, &y);
  // The allocation is relative to the widget's GDK window, hence the added origin: origin (200,
  // 100) with a 50 by 24 title at (60, 0) gives (285, 112).
  return wxPoint(x + place.x + place.width / 2, y + place.y + place.height / 2);
}
}  // namespace

bool ClickMenuBarTitle(wxFrame* frame, const char* title) {
  const wxPoint title_centre = MenuBarTitleOnScreen(frame, title);
  if (title_centre == wxDefaultPosition) return false;
  frame->Raise();
  PumpEvents();
  wxUIActionSimulator sim;
  sim.MouseMove(title_centre);
  PumpEvents();
  sim.MouseClick();
  PumpEvents();
  return true;
}

bool AnyMenuOpen() {
  bool open = false;
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w != nullptr; w = w->next) {
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(w->data));
    // GTK puts a drop-down menu in a top-level window of its own, which can outlast the menu's
    // closing; the mapped test leaves out those not on display.
    if (gtk_widget_get_mapped(GTK_WIDGET(w->data)) && child != nullptr && GTK_IS_MENU(child)) {
      open = true;
    }
  }
  // Frees the list alone; the windows in it belong to GTK.
  g_list_free(windows);
  return open;
}

struct MenuAnswer::Timer : wxTimer {
  explicit Timer(std::function<void()> keys) : keys(std::move(keys)) {}
  void Notify() override {
    const bool open = AnyMenuOpen();
    if (open && !answered) keys();
    // Remembers the state of the last poll, so keys runs when closed turns to open: polls of
    // closed, open, open, closed, open run it at the second and the fifth.
    answered = open;
  }
  std::function<void()> keys;
  bool answered = false;
};

MenuAnswer::MenuAnswer(std::function<void()> keys) : timer_(new Timer(std::move(keys))) {
  timer_->Start(50);
}

// The delete stands here because Timer is complete in this file and not in the header. Destroying
// a wxTimer stops it.
MenuAnswer::~MenuAnswer() { delete timer_; }

std::function<void()> MenuAnswer::Escape() {
  return [] { wxUIActionSimulator().Char(WXK_ESCAPE); };
}
