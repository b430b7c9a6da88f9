#include "support/message_box.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

wxRect OpenMessageBoxRect() {
#ifdef __WXGTK__
  wxRect found;
  GList* windows = gtk_window_list_toplevels();
  for (GList* it = windows; it != nullptr; it = it->next) {
    GtkWidget* widget = GTK_WIDGET(it->data);
    if (!GTK_IS_MESSAGE_DIALOG(widget) || !gtk_widget_get_mapped(widget)) continue;
    GdkWindow* window = gtk_widget_get_window(widget);
    int x = 0, y = 0;
    gdk_window_get_origin(window, &x, &y);
    found = wxRect(x, y, gdk_window_get_width(window), gdk_window_get_height(window));
  }
  g_list_free(windows);
  return found;
#else
  return {};
#endif
}
