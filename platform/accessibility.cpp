#include "platform/accessibility.h"

#include <wx/window.h>

#include "platform/ansi.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace platform {

void NameControl(wxWindow* control, const std::string& name) {
  control->SetName(ToWx(name));
#ifdef __WXGTK__
  const std::string utf8 = AnsiToUtf8(name);
  GtkWidget* widget = control->GetHandle();
  atk_object_set_name(gtk_widget_get_accessible(widget), utf8.c_str());
  // A multi-line text box or a list is a scrolled window around the view a
  // screen reader lands on: the view carries the name too.
  if (GTK_IS_SCROLLED_WINDOW(widget)) {
    if (GtkWidget* view = gtk_bin_get_child(GTK_BIN(widget))) {
      atk_object_set_name(gtk_widget_get_accessible(view), utf8.c_str());
    }
  }
#endif
}

}  // namespace platform
