/*
 * Finds the mapped GTK message dialog among this process's top-level windows and answers it with
 * simulated input. The timer works in steps: it polls until a box is open, places the pointer over
 * it, and on a later tick sends the key.
 */
#include "support/message_box.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

wxRect OpenMessageBoxRect() {
  wxRect found;
  GList* windows = gtk_window_list_toplevels();
  for (GList* it = windows; it != nullptr; it = it->next) {
    GtkWidget* widget = GTK_WIDGET(it->data);
    if (!GTK_IS_MESSAGE_DIALOG(widget) || !gtk_widget_get_mapped(widget)) continue;
    GdkWindow* window = gtk_widget_get_window(widget);
    int x = 0, y = 0;
    gdk_window_get_origin(window, &x, &y);
    // The search goes on after a match, so with several boxes open the last in GTK's list wins.
    found = wxRect(x, y, gdk_window_get_width(window), gdk_window_get_height(window));
  }
  g_list_free(windows);
  return found;
}

wxWindow* OpenMessageBoxOwner() {
  GtkWindow* owner = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* it = windows; it != nullptr; it = it->next) {
    GtkWidget* widget = GTK_WIDGET(it->data);
    if (GTK_IS_MESSAGE_DIALOG(widget) && gtk_widget_get_mapped(widget)) {
      owner = gtk_window_get_transient_for(GTK_WINDOW(widget));
    }
  }
  g_list_free(windows);
  for (wxWindow* window : wxTopLevelWindows) {
    // A box without a transient parent leaves owner null and matches no window.
    if (owner != nullptr && GTK_WINDOW(window->GetHandle()) == owner) return window;
  }
  return nullptr;
}

void DelayedEnter::Notify() {
  wxUIActionSimulator sim;
  if (!pointer_placed_) {
    const wxRect box = OpenMessageBoxRect();
    if (box.IsEmpty()) {
      StartOnce(100);  // not open yet
      return;
    }
    if (on_open_) on_open_();
    sim.MouseMove(box.GetPosition() + wxPoint(box.width / 2, box.height / 2));
    pointer_placed_ = true;
    // The key waits for another tick, which gives the pointer move time to take effect.
    StartOnce(200);
    return;
  }
  fired = true;
  sim.Char(key_);
}
