#include "platform/keys.h"

#include <gtk/gtk.h>
#include <wx/defs.h>
#include <wx/toplevel.h>

#include <memory>
#include <utility>

#include "platform/application.h"

namespace platform {

namespace {

using Answer = std::function<bool(const KeyPress&)>;

// The few keys the windows answer; any other key reads as 0.
int KeyCodeOf(guint keyval) {
  const guint upper = gdk_keyval_to_upper(keyval);
  if (upper >= GDK_KEY_A && upper <= GDK_KEY_Z) return 'A' + static_cast<int>(upper - GDK_KEY_A);
  if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12) {
    return WXK_F1 + static_cast<int>(keyval - GDK_KEY_F1);
  }
  switch (keyval) {
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left:
      return WXK_LEFT;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right:
      return WXK_RIGHT;
    case GDK_KEY_Escape:
      return WXK_ESCAPE;
    case GDK_KEY_plus:
    case GDK_KEY_KP_Add:
      return '+';
    case GDK_KEY_equal:
      return '=';
    case GDK_KEY_minus:
    case GDK_KEY_KP_Subtract:
      return '-';
    case GDK_KEY_0:
    case GDK_KEY_KP_0:
      return '0';
    default:
      return 0;
  }
}

int ModifiersOf(guint state) {
  int modifiers = 0;
  if (state & GDK_CONTROL_MASK) modifiers |= wxMOD_CONTROL;
  if (state & GDK_MOD1_MASK) modifiers |= wxMOD_ALT;
  if (state & GDK_SHIFT_MASK) modifiers |= wxMOD_SHIFT;
  if (state & (GDK_SUPER_MASK | GDK_HYPER_MASK | GDK_META_MASK)) modifiers |= wxMOD_META;
  return modifiers;
}

gboolean KeyPressed(GtkEventControllerKey*, guint keyval, guint, GdkModifierType state,
                    gpointer answer) {
  const KeyPress press{KeyCodeOf(keyval), ModifiersOf(state)};
  if (press.key == 0) return FALSE;
  // No exception crosses the toolkit's C frames: an answer that fails has
  // taken its key, and the error goes to the application's handler.
  try {
    return (*static_cast<Answer*>(answer))(press) ? TRUE : FALSE;
  } catch (...) {
    HandleCurrentException();
    return TRUE;
  }
}

}  // namespace

// A key controller in the capture phase of the top-level window runs before
// the key is handed to the focused widget, whatever that widget is; wx's own
// key handling and the engine come after it.
void AnswerKeysBeforeFocus(wxTopLevelWindow* window, std::function<bool(const KeyPress&)> answer) {
  GtkWidget* top = window->GetHandle();
  GtkEventController* controller = gtk_event_controller_key_new(top);
  gtk_event_controller_set_propagation_phase(controller, GTK_PHASE_CAPTURE);
  auto* kept = new Answer(std::move(answer));
  g_signal_connect_data(
      controller, "key-pressed", G_CALLBACK(KeyPressed), kept,
      [](gpointer data, GClosure*) { delete static_cast<Answer*>(data); }, GConnectFlags(0));
  // The window keeps the controller for as long as it lives.
  g_object_set_data_full(G_OBJECT(top), "kelvorant-keys-before-focus", controller, g_object_unref);
}

}  // namespace platform
