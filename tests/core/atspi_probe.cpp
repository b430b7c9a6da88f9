// What a screen reader sees of a running program, through the desktop's
// accessibility bus (AT-SPI), as its own process: the test that drives it runs
// a toolkit of its own whose bridge must not mix with this client.
//
//   atspi_probe bus                                 the session bus's accessibility bus
//   atspi_probe PID dump                            every window's tree
//   atspi_probe PID act WINDOW ROLE NAME            runs the object's first action
//   atspi_probe PID set-text WINDOW ROLE NAME TEXT  replaces an editable text
//   atspi_probe PID value WINDOW ROLE NAME          prints its current value
//   atspi_probe PID tab-walk WINDOW COUNT           presses Tab COUNT times and
//                                                   prints what has the focus
//                                                   first and after each
//
// "bus" asks the session bus (DBUS_SESSION_BUS_ADDRESS) for the address of its
// accessibility bus, starting its launcher: a program and the probe given that
// address (AT_SPI_BUS_ADDRESS) meet there and nowhere else.
// WINDOW is the title of a top-level window of process PID; ROLE and NAME
// those of an object inside it (the first one found). Exit code 0 when done,
// 1 when the application or the object is not there (yet), 2 for bad usage.
// tab-walk presses the keys as the desktop's own keyboard does (the window
// must have the keyboard) and names each object by the focus event a screen
// reader hears, "ROLE \"NAME\"", or "(none)" when none came within 5 seconds.
#include <atspi/atspi.h>
#include <gio/gio.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

std::string Text(gchar* owned) {
  std::string text = owned != nullptr ? owned : "";
  g_free(owned);
  return text;
}

std::string NameOf(AtspiAccessible* object) {
  return Text(atspi_accessible_get_name(object, nullptr));
}
std::string RoleOf(AtspiAccessible* object) {
  return Text(atspi_accessible_get_role_name(object, nullptr));
}

// The application object of process pid, owned by the caller; nullptr if none.
AtspiAccessible* Application(guint pid) {
  AtspiAccessible* desktop = atspi_get_desktop(0);
  AtspiAccessible* found = nullptr;
  const gint count = atspi_accessible_get_child_count(desktop, nullptr);
  for (gint i = 0; i < count && found == nullptr; ++i) {
    AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
    if (app == nullptr) continue;
    if (atspi_accessible_get_process_id(app, nullptr) == pid) {
      found = app;
    } else {
      g_object_unref(app);
    }
  }
  g_object_unref(desktop);
  return found;
}

// Calls visit for object and everything below it, depth first, with its depth;
// stops when visit returns true and hands that object back (a new reference).
AtspiAccessible* Walk(AtspiAccessible* object, int depth,
                      const std::function<bool(AtspiAccessible*, int)>& visit) {
  if (visit(object, depth)) return static_cast<AtspiAccessible*>(g_object_ref(object));
  const gint count = atspi_accessible_get_child_count(object, nullptr);
  for (gint i = 0; i < count; ++i) {
    AtspiAccessible* child = atspi_accessible_get_child_at_index(object, i, nullptr);
    if (child == nullptr) continue;
    AtspiAccessible* found = Walk(child, depth + 1, visit);
    g_object_unref(child);
    if (found != nullptr) return found;
  }
  return nullptr;
}

std::string StatesOf(AtspiAccessible* object) {
  std::string states;
  AtspiStateSet* set = atspi_accessible_get_state_set(object);
  for (const auto& [state, word] :
       {std::pair{ATSPI_STATE_SHOWING, "showing"}, std::pair{ATSPI_STATE_FOCUSABLE, "focusable"},
        std::pair{ATSPI_STATE_FOCUSED, "focused"}}) {
    if (atspi_state_set_contains(set, state)) states += std::string(" ") + word;
  }
  g_object_unref(set);
  return states;
}

void Dump(AtspiAccessible* app) {
  Walk(app, 0, [](AtspiAccessible* object, int depth) {
    std::string line(size_t(depth) * 2, ' ');
    line += RoleOf(object) + " \"" + NameOf(object) + "\"";
    if (AtspiAction* action = atspi_accessible_get_action_iface(object)) {
      const gint actions = atspi_action_get_n_actions(action, nullptr);
      for (gint i = 0; i < actions; ++i) {
        line += " [" + Text(atspi_action_get_action_name(action, i, nullptr)) + "]";
      }
      g_object_unref(action);
    }
    if (AtspiValue* value = atspi_accessible_get_value_iface(object)) {
      line += " value " + std::to_string(atspi_value_get_current_value(value, nullptr));
      g_object_unref(value);
    }
    line += StatesOf(object);
    std::printf("%s\n", line.c_str());
    return false;
  });
}

AtspiAccessible* Find(AtspiAccessible* app, const std::string& window, const std::string& role,
                      const std::string& name) {
  AtspiAccessible* frame = Walk(app, 0, [&](AtspiAccessible* object, int depth) {
    return depth == 1 && NameOf(object) == window;
  });
  if (frame == nullptr) return nullptr;
  AtspiAccessible* found = Walk(frame, 0, [&](AtspiAccessible* object, int) {
    return RoleOf(object) == role && NameOf(object) == name;
  });
  g_object_unref(frame);
  return found;
}

// What the focus events of process pid said last: the object that took the
// focus, until the next one is taken.
struct FocusWatch {
  guint pid = 0;
  std::string focused;  // "ROLE \"NAME\""
  GMainLoop* loop = nullptr;
};

std::string Named(AtspiAccessible* object) {
  return RoleOf(object) + " \"" + NameOf(object) + "\"";
}

void FocusEvent(AtspiEvent* event, void* data) {
  auto* watch = static_cast<FocusWatch*>(data);
  if (event->detail1 == 1 && event->source != nullptr &&
      atspi_accessible_get_process_id(event->source, nullptr) == watch->pid) {
    const std::string named = Named(event->source);
    // The toolkit may tell one focus twice: only a new object is a move.
    if (named != watch->focused) {
      watch->focused = named;
      g_main_loop_quit(watch->loop);
    }
  }
  g_boxed_free(atspi_event_get_type(), event);
}

int TabWalk(guint pid, AtspiAccessible* app, const std::string& window, int count) {
  AtspiAccessible* frame = Walk(app, 0, [&](AtspiAccessible* object, int depth) {
    return depth == 1 && NameOf(object) == window;
  });
  if (frame == nullptr) return 1;
  AtspiAccessible* focused = Walk(frame, 0, [](AtspiAccessible* object, int) {
    AtspiStateSet* set = atspi_accessible_get_state_set(object);
    const bool is = atspi_state_set_contains(set, ATSPI_STATE_FOCUSED);
    g_object_unref(set);
    return is;
  });
  g_object_unref(frame);
  FocusWatch watch{pid, focused != nullptr ? Named(focused) : "(none)",
                   g_main_loop_new(nullptr, FALSE)};
  if (focused != nullptr) g_object_unref(focused);
  std::printf("%s\n", watch.focused.c_str());
  AtspiEventListener* listener = atspi_event_listener_new(FocusEvent, &watch, nullptr);
  atspi_event_listener_register(listener, "object:state-changed:focused", nullptr);
  constexpr guint kTab = 0xff09;  // the keysym
  for (int i = 0; i < count; ++i) {
    const std::string before = watch.focused;
    atspi_generate_keyboard_event(kTab, nullptr, ATSPI_KEY_SYM, nullptr);
    const guint timeout = g_timeout_add(
        5000,
        [](gpointer loop) {
          g_main_loop_quit(static_cast<GMainLoop*>(loop));
          return G_SOURCE_REMOVE;
        },
        watch.loop);
    g_main_loop_run(watch.loop);
    const bool moved = watch.focused != before;
    if (moved) g_source_remove(timeout);
    std::printf("%s\n", moved ? watch.focused.c_str() : "(none)");
    std::fflush(stdout);
  }
  atspi_event_listener_deregister(listener, "object:state-changed:focused", nullptr);
  g_object_unref(listener);
  g_main_loop_unref(watch.loop);
  return 0;
}

int PrintAccessibilityBus() {
  GError* error = nullptr;
  GDBusConnection* session = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  GVariant* reply =
      session == nullptr
          ? nullptr
          : g_dbus_connection_call_sync(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                        "GetAddress", nullptr, G_VARIANT_TYPE("(s)"),
                                        G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, &error);
  if (session != nullptr) g_object_unref(session);
  if (reply == nullptr) {
    std::fprintf(stderr, "no accessibility bus: %s\n", error->message);
    g_error_free(error);
    return 1;
  }
  const gchar* address = nullptr;
  g_variant_get(reply, "(&s)", &address);
  std::printf("%s\n", address);
  g_variant_unref(reply);
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: atspi_probe bus | atspi_probe PID dump | act WINDOW ROLE NAME | set-text "
               "WINDOW ROLE NAME "
               "TEXT | value WINDOW ROLE NAME | tab-walk WINDOW COUNT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "bus") return PrintAccessibilityBus();
  if (argc < 3) return Usage();
  const guint pid = guint(std::strtoul(argv[1], nullptr, 10));
  const std::string command = argv[2];
  if (atspi_init() < 0) return 1;
  AtspiAccessible* app = Application(pid);
  if (app == nullptr) return 1;
  int result = 0;
  if (command == "dump") {
    Dump(app);
  } else if (command == "tab-walk" && argc == 5) {
    result = TabWalk(pid, app, argv[3], std::atoi(argv[4]));
  } else if (argc >= 6) {
    AtspiAccessible* object = Find(app, argv[3], argv[4], argv[5]);
    if (object == nullptr) {
      result = 1;
    } else if (command == "act" && argc == 6) {
      AtspiAction* action = atspi_accessible_get_action_iface(object);
      result = action != nullptr && atspi_action_do_action(action, 0, nullptr) ? 0 : 1;
      if (action != nullptr) g_object_unref(action);
    } else if (command == "set-text" && argc == 7) {
      AtspiEditableText* text = atspi_accessible_get_editable_text_iface(object);
      result =
          text != nullptr && atspi_editable_text_set_text_contents(text, argv[6], nullptr) ? 0 : 1;
      if (text != nullptr) g_object_unref(text);
    } else if (command == "value" && argc == 6) {
      AtspiValue* value = atspi_accessible_get_value_iface(object);
      if (value != nullptr) {
        std::printf("%g\n", atspi_value_get_current_value(value, nullptr));
        g_object_unref(value);
      } else {
        result = 1;
      }
    } else {
      result = Usage();
    }
    if (object != nullptr) g_object_unref(object);
  } else {
    result = Usage();
  }
  g_object_unref(app);
  return result;
}
