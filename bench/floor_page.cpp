// The least a WebKitGTK program does to show one page: the floor the
// browser's first page is timed against.
//   bench_floor_page <address>
// Its title becomes "<page title> [Done]" once the load has finished and the
// page's title is known, as the browser's does. It starts as the browser
// does (no dbus-launch without a session bus; no GL compositing without a
// graphics processor), so the two pay for the same things before the page.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "browser/core/SessionBus.h"
#include "browser/engine/EngineCompositing.h"

namespace {

struct Page {
  GtkWindow* window;
  bool finished = false;
};

// The load and the title arrive in either order: whichever comes last shows it.
void ShowDoneWhenKnown(WebKitWebView* view, Page* page) {
  const char* title = webkit_web_view_get_title(view);
  if (!page->finished || title == nullptr || *title == '\0') return;
  gtk_window_set_title(page->window, (std::string(title) + " [Done]").c_str());
}

void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer page) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  static_cast<Page*>(page)->finished = true;
  ShowDoneWhenKnown(view, static_cast<Page*>(page));
}

void OnTitleChanged(WebKitWebView* view, GParamSpec*, gpointer page) {
  ShowDoneWhenKnown(view, static_cast<Page*>(page));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    g_printerr("usage: %s <address>\n", argv[0]);
    return 2;
  }
  KeepOffSessionBusAutoStart();
  ChooseEngineCompositing();
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Page floor");
  gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
  Page page{GTK_WINDOW(window)};
  GtkWidget* view = webkit_web_view_new();
  g_signal_connect(view, "load-changed", G_CALLBACK(OnLoadChanged), &page);
  g_signal_connect(view, "notify::title", G_CALLBACK(OnTitleChanged), &page);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);
  gtk_main();
  return 0;
}
