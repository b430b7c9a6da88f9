#include "platform/tabfocus.h"

#include <gtk/gtk.h>
#include <wx/window.h>

#include <vector>

#include "platform/graphics.h"

namespace platform {

namespace {

// One place the keyboard can be on: a child window, or a picture button.
struct Stop {
  GtkWidget* widget = nullptr;
  Picture* button = nullptr;
};

// The surface's stops in Tab order: its child windows as the toolkit's focus
// chain holds them (the order of the window's children, those the keyboard
// reaches), with the picture buttons before the child window named for them.
std::vector<Stop> StopsOf(const GraphicSurface* surface) {
  std::vector<Stop> stops;
  bool buttons_placed = false;
  const auto place_buttons = [&] {
    for (Picture* button : surface->KeyboardOrder()) stops.push_back({nullptr, button});
    buttons_placed = true;
  };
  for (wxWindow* child : surface->GetChildren()) {
    if (child->IsTopLevel() || !child->AcceptsFocusFromKeyboard()) continue;
    if (child == surface->KeyboardOrderBefore() && !buttons_placed) place_buttons();
    stops.push_back({child->GetHandle(), nullptr});
  }
  if (!buttons_placed) place_buttons();
  return stops;
}

// A surface's traversal, and what it knows of the Tab keys of its window. A
// page hands the focus on by itself when Tab leaves its last link, and then
// hands the same Tab back to the window as a key it did not take: that one
// Tab must not move the focus a second time (past the next button).
struct Traversal {
  GraphicSurface* surface;
  GtkEventController* tab_keys = nullptr;  // the window's, before the focused control
  bool child_gave_focus = false;           // a child window moved it on outside any key
  guint32 last_tab_time = 0;               // the time of the last Tab pressed
};

constexpr char kTraversalKey[] = "kelvorant-tab-traversal";

bool IsTab(guint keyval) {
  return keyval == GDK_KEY_Tab || keyval == GDK_KEY_ISO_Left_Tab || keyval == GDK_KEY_KP_Tab;
}

// A Tab the window is given a second time, the same press, after a child
// window moved the focus on for it, is taken here.
gboolean TabPressed(GtkEventControllerKey*, guint keyval, guint, GdkModifierType state,
                    gpointer data) {
  if (!IsTab(keyval) || (state & GDK_CONTROL_MASK) != 0) return FALSE;
  auto* traversal = static_cast<Traversal*>(data);
  const guint32 time = gtk_get_current_event_time();
  const bool handed_back = traversal->child_gave_focus && time == traversal->last_tab_time;
  traversal->child_gave_focus = false;
  traversal->last_tab_time = time;
  return handed_back ? TRUE : FALSE;
}

bool DuringKeyPress() {
  GdkEvent* event = gtk_get_current_event();
  const bool key = event != nullptr && event->type == GDK_KEY_PRESS;
  if (event != nullptr) gdk_event_free(event);
  return key;
}

// The toolkit's "focus" signal: move the focus on within the surface in
// direction, or return false when it leaves the surface. The toolkit's own
// answer (it would give a focusable container the focus itself) is held
// back whenever this one runs.
gboolean MoveFocus(GtkWidget* widget, GtkDirectionType direction, gpointer data) {
  auto* traversal = static_cast<Traversal*>(data);
  GraphicSurface* surface = traversal->surface;
  const std::vector<Stop> stops = StopsOf(surface);
  const bool on_button = surface->FocusedPicture() != nullptr;
  if (direction != GTK_DIR_TAB_FORWARD && direction != GTK_DIR_TAB_BACKWARD) {
    // Arrows move between child windows as the toolkit lays them out; a
    // picture button keeps the focus.
    if (!on_button) return FALSE;
    g_signal_stop_emission_by_name(widget, "focus");
    return TRUE;
  }
  const int count = static_cast<int>(stops.size());
  int at = -1;  // where the focus is now: none, entering from outside
  if (on_button) {
    for (int i = 0; i < count; ++i) {
      if (stops[i].button == surface->FocusedPicture()) at = i;
    }
  } else if (GtkWidget* child = gtk_container_get_focus_child(GTK_CONTAINER(widget))) {
    // A child window moves through its own parts first (a page through its links).
    if (gtk_widget_child_focus(child, direction)) {
      g_signal_stop_emission_by_name(widget, "focus");
      return TRUE;
    }
    for (int i = 0; i < count; ++i) {
      if (stops[i].widget == child) at = i;
    }
    if (!DuringKeyPress()) traversal->child_gave_focus = true;
  }
  const int step = direction == GTK_DIR_TAB_FORWARD ? 1 : -1;
  int i = at >= 0 ? at + step : (step > 0 ? 0 : count - 1);
  g_signal_stop_emission_by_name(widget, "focus");
  for (; i >= 0 && i < count; i += step) {
    if (stops[i].button != nullptr) {
      if (!surface->Reachable(stops[i].button)) continue;
      surface->FocusPicture(stops[i].button);
      return TRUE;
    }
    if (gtk_widget_child_focus(stops[i].widget, direction)) return TRUE;
  }
  return FALSE;
}

}  // namespace

void TraverseSurfaceByKeyboard(GraphicSurface* surface) {
  GtkWidget* widget = surface->GetHandle();
  auto* traversal = new Traversal{surface};
  g_object_set_data(G_OBJECT(widget), kTraversalKey, traversal);
  g_signal_connect(widget, "focus", G_CALLBACK(MoveFocus), traversal);
  // Before the focused control, as the window's own keys are (keys.h).
  GtkWidget* top = gtk_widget_get_toplevel(widget);
  traversal->tab_keys = gtk_event_controller_key_new(top);
  gtk_event_controller_set_propagation_phase(traversal->tab_keys, GTK_PHASE_CAPTURE);
  g_signal_connect(traversal->tab_keys, "key-pressed", G_CALLBACK(TabPressed), traversal);
}

void StopTraversingSurface(GraphicSurface* surface) {
  GtkWidget* widget = surface->GetHandle();
  auto* traversal = static_cast<Traversal*>(g_object_get_data(G_OBJECT(widget), kTraversalKey));
  if (traversal == nullptr) return;
  g_signal_handlers_disconnect_by_data(widget, traversal);
  g_object_set_data(G_OBJECT(widget), kTraversalKey, nullptr);
  g_object_unref(traversal->tab_keys);
  delete traversal;
}

void GrabSurfaceFocus(GraphicSurface* surface) {
  // The toolkit gives its focus only to a control that may take it; a
  // container that may is given the focus itself in place of its children,
  // so the surface may only for this moment.
  GtkWidget* widget = surface->GetHandle();
  const gboolean could = gtk_widget_get_can_focus(widget);
  gtk_widget_set_can_focus(widget, TRUE);
  gtk_widget_grab_focus(widget);
  gtk_widget_set_can_focus(widget, could);
}

bool SurfaceIsFocus(const GraphicSurface* surface) {
  return gtk_widget_is_focus(surface->GetHandle());
}

bool SurfaceHasFocus(const GraphicSurface* surface) {
  return gtk_widget_has_focus(surface->GetHandle());
}

}  // namespace platform
