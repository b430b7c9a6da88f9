#include "platform/dropdown.h"

#include <gtk/gtk.h>
#include <wx/display.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <algorithm>

#include "platform/ansi.h"
#include "platform/application.h"

namespace platform {

namespace {

GtkWidget* TopLevelWidget(wxWindow* anchor) { return wxGetTopLevelParent(anchor)->GetHandle(); }

void RemoveRows(GtkWidget* list) {
  GList* rows = gtk_container_get_children(GTK_CONTAINER(list));
  for (GList* row = rows; row != nullptr; row = row->next)
    gtk_widget_destroy(GTK_WIDGET(row->data));
  g_list_free(rows);
}

}  // namespace

DropDownList::DropDownList(wxWindow* anchor, const std::string& name) : anchor_(anchor) {
  GtkWidget* top = TopLevelWidget(anchor);
  // A popup window is placed by us and never given the focus by the window
  // manager; attached to the anchor, it takes the anchor's style, and a
  // screen reader reads it as belonging there (as the toolkit's own entry
  // completion does).
  window_ = gtk_window_new(GTK_WINDOW_POPUP);
  gtk_window_set_type_hint(GTK_WINDOW(window_), GDK_WINDOW_TYPE_HINT_COMBO);
  gtk_window_set_transient_for(GTK_WINDOW(window_), GTK_WINDOW(top));
  gtk_window_set_attached_to(GTK_WINDOW(window_), anchor->GetHandle());
  gtk_window_set_accept_focus(GTK_WINDOW(window_), FALSE);
  gtk_window_set_focus_on_map(GTK_WINDOW(window_), FALSE);
  gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);

  GtkWidget* frame = gtk_frame_new(nullptr);
  gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_OUT);
  list_ = gtk_list_box_new();
  gtk_list_box_set_selection_mode(GTK_LIST_BOX(list_), GTK_SELECTION_SINGLE);
  gtk_list_box_set_activate_on_single_click(GTK_LIST_BOX(list_), TRUE);
  gtk_widget_set_can_focus(list_, FALSE);
  gtk_container_add(GTK_CONTAINER(frame), list_);
  gtk_container_add(GTK_CONTAINER(window_), frame);
  gtk_widget_show_all(frame);
  g_signal_connect(list_, "row-activated", G_CALLBACK(RowActivated), this);

  AtkObject* list = gtk_widget_get_accessible(list_);
  atk_object_set_name(list, AnsiToUtf8(name).c_str());
  AtkObject* box = gtk_widget_get_accessible(anchor->GetHandle());
  atk_object_add_relationship(box, ATK_RELATION_CONTROLLER_FOR, list);
  atk_object_add_relationship(list, ATK_RELATION_CONTROLLED_BY, box);

  // In the capture phase and never claimed: the gesture sees each press
  // before the widget under the pointer does, and leaves it to that widget.
  press_ = gtk_gesture_multi_press_new(top);
  gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(press_), GTK_PHASE_CAPTURE);
  gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(press_), 0);  // any button
  g_signal_connect(press_, "pressed", G_CALLBACK(PressedInAnchorWindow), this);
}

DropDownList::~DropDownList() {
  AtkObject* box = gtk_widget_get_accessible(anchor_->GetHandle());
  atk_object_remove_relationship(box, ATK_RELATION_CONTROLLER_FOR,
                                 gtk_widget_get_accessible(list_));
  g_signal_handlers_disconnect_by_data(press_, this);
  g_object_unref(press_);  // detaches it from the window
  gtk_widget_destroy(window_);
}

void DropDownList::Open(const std::vector<std::string>& items) {
  if (items.empty()) {
    Close();
    return;
  }
  RemoveRows(list_);
  for (const std::string& item : items) {
    const std::string utf8 = WideToUtf8(WithoutControlCharacters(AnsiToWide(item)));
    GtkWidget* label = gtk_label_new(utf8.c_str());
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    // The host at the start and the page at the end both tell an address.
    gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_MIDDLE);
    // Without a width of its own, a long text would widen the window, which
    // takes its rows' natural width; it takes the list's instead.
    gtk_label_set_max_width_chars(GTK_LABEL(label), 1);
    gtk_label_set_single_line_mode(GTK_LABEL(label), TRUE);
    gtk_widget_set_margin_start(label, 4);
    gtk_widget_set_margin_end(label, 4);
    GtkWidget* row = gtk_list_box_row_new();
    gtk_widget_set_can_focus(row, FALSE);
    gtk_container_add(GTK_CONTAINER(row), label);
    atk_object_set_name(gtk_widget_get_accessible(row), utf8.c_str());
    gtk_container_add(GTK_CONTAINER(list_), row);
    gtk_widget_show_all(row);
  }
  items_ = items;
  selected_ = -1;
  gtk_list_box_unselect_all(GTK_LIST_BOX(list_));

  // As tall as the rows, which may be fewer than last time.
  const wxRect anchor = anchor_->GetScreenRect();
  const wxDisplay display(anchor_);
  const int width = std::min(anchor.width, display.GetGeometry().width);
  int height = 0;
  gtk_widget_set_size_request(window_, width, -1);
  gtk_widget_get_preferred_height_for_width(window_, width, nullptr, &height);
  const wxRect bounds = DropDownBounds(anchor, height, display.GetGeometry());
  gtk_window_resize(GTK_WINDOW(window_), bounds.width, 1);
  gtk_window_move(GTK_WINDOW(window_), bounds.x, bounds.y);
  gtk_widget_show(window_);
  open_ = true;
}

void DropDownList::Close() {
  if (!open_) return;
  open_ = false;
  // The rows stay until the next Open: a click's activation is still running
  // in one of them when the click closes the list.
  gtk_widget_hide(window_);
  items_.clear();
  selected_ = -1;
}

void DropDownList::Select(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) {
    selected_ = -1;
    gtk_list_box_unselect_all(GTK_LIST_BOX(list_));
    return;
  }
  selected_ = index;
  gtk_list_box_select_row(GTK_LIST_BOX(list_),
                          gtk_list_box_get_row_at_index(GTK_LIST_BOX(list_), index));
}

void DropDownList::RowActivated(GtkWidget*, GtkWidget* row, DropDownList* self) {
  const int index = gtk_list_box_row_get_index(GTK_LIST_BOX_ROW(row));
  if (index < 0 || index >= static_cast<int>(self->items_.size())) return;
  const std::string item = self->items_[static_cast<size_t>(index)];
  self->Close();
  // No exception crosses the toolkit's C frames.
  if (self->OnChoose) RunGuarded([self, &item] { self->OnChoose(item); });
}

void DropDownList::PressedInAnchorWindow(GtkGesture*, int, double, double, DropDownList* self) {
  self->Close();
}

wxRect DropDownBounds(const wxRect& anchor, int list_height, const wxRect& screen) {
  wxRect bounds(anchor.x, anchor.GetBottom() + 1, std::min(anchor.width, screen.width),
                list_height);
  bounds.x = std::clamp(bounds.x, screen.x, screen.GetRight() + 1 - bounds.width);
  const int room_below = screen.GetBottom() + 1 - bounds.y;
  const int room_above = anchor.y - screen.y;
  if (list_height > room_below && room_above > room_below) bounds.y = anchor.y - list_height;
  return bounds;
}

}  // namespace platform
