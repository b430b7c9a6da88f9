// The least a GTK 3 program does to show a window holding one text entry: the
// floor the browser's main window is timed against.
//   bench_floor_entry <window title>
// It starts as the browser does without a session bus (no dbus-launch), so
// the two pay for the same things before the window shows.
#include <gtk/gtk.h>

#include "browser/core/SessionBus.h"

int main(int argc, char** argv) {
  KeepOffSessionBusAutoStart();
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), argc > 1 ? argv[1] : "Entry floor");
  gtk_container_add(GTK_CONTAINER(window), gtk_entry_new());
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
