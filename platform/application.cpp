#include "platform/application.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iterator>

#include "platform/errors.h"

#ifdef __WXGTK__
#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>
#endif

namespace platform {
namespace {
ExceptionHandler& Handler() {
  static ExceptionHandler handler;
  return handler;
}
}  // namespace

void SetExceptionHandler(ExceptionHandler handler) { Handler() = std::move(handler); }

std::string MessageOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return {};
  }
}

void HandleCurrentException() {
  const std::string message = MessageOf(std::current_exception());
  if (Handler()) {
    // The handler shows a message box; an error inside it must not escape
    // into the toolkit either.
    try {
      Handler()(message);
    } catch (...) {
    }
  }
}

namespace {
std::function<void()>& TerminationHandler() {
  static std::function<void()> handler;
  return handler;
}

#ifdef __WXGTK__
// GLib delivers the signals through the main context, which nested loops
// (message boxes) run too, so the handler runs on the UI thread.
gboolean OnTerminationSignal(gpointer) {
  if (TerminationHandler()) RunGuarded(TerminationHandler());
  return G_SOURCE_CONTINUE;
}
constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};
#endif
}  // namespace

void SetTerminationHandler(std::function<void()> handler) {
  const bool install = handler && !TerminationHandler();
  const bool remove = !handler && TerminationHandler();
  TerminationHandler() = std::move(handler);
#ifdef __WXGTK__
  static guint sources[std::size(kTerminationSignals)] = {};
  for (size_t i = 0; i < std::size(kTerminationSignals); ++i) {
    if (install)
      sources[i] = g_unix_signal_add(kTerminationSignals[i], OnTerminationSignal, nullptr);
    if (remove && sources[i] != 0) {
      g_source_remove(sources[i]);
      sources[i] = 0;
      std::signal(kTerminationSignals[i], SIG_DFL);
    }
  }
#else
  (void)install;
  (void)remove;
#endif
}

void EndProcessNow() {
  std::fflush(nullptr);
  // Not exit(): no window or static object is destroyed under the nested
  // loops; what was registered with at_quick_exit (the engine's removal of
  // its sandbox folders) still runs.
  std::quick_exit(0);
}

void RunGuarded(const std::function<void()>& fn) {
  try {
    fn();
  } catch (...) {
    HandleCurrentException();
  }
}

Application::Application() {
  Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
    event.Skip();
    if (OnIdle) RunGuarded(OnIdle);
  });
}

bool Application::OnInit() {
#ifdef __WXGTK__
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider,
                                  "button { padding: 0 3px; min-height: 0; min-width: 0; }"
                                  "entry { min-height: 0; padding-top: 0; padding-bottom: 0; }",
                                  -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
#endif
  return true;
}

namespace {
bool ComesFromTheUsersHand(const wxEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_MENU || type == wxEVT_CONTEXT_MENU || type == wxEVT_CLOSE_WINDOW ||
      type == wxEVT_KEY_DOWN || type == wxEVT_CHAR || type == wxEVT_CHAR_HOOK) {
    return true;
  }
  if (const auto* mouse = dynamic_cast<const wxMouseEvent*>(&event)) {
    return mouse->ButtonDown() || mouse->ButtonUp() || mouse->ButtonDClick() ||
           type == wxEVT_MOUSEWHEEL;
  }
  return false;
}
}  // namespace

int Application::FilterEvent(wxEvent& event) {
  const wxEventType type = event.GetEventType();
  if (BeforeFirstUserEvent && ComesFromTheUsersHand(event)) {
    const std::function<void()> run = std::move(BeforeFirstUserEvent);
    BeforeFirstUserEvent = nullptr;
    RunGuarded(run);
  }
  const bool self_caused = type == wxEVT_IDLE || type == wxEVT_PAINT ||
                           type == wxEVT_ERASE_BACKGROUND || type == wxEVT_NC_PAINT ||
                           type == wxEVT_UPDATE_UI;
  if (!self_caused && !in_message_ && OnMessage &&
      (event.GetEventCategory() &
       (wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT | wxEVT_CATEGORY_TIMER))) {
    in_message_ = true;
    RunGuarded(OnMessage);
    in_message_ = false;
  }
  return Event_Skip;  // never handled here: every event is dispatched as usual
}

bool Application::OnExceptionInMainLoop() {
  HandleCurrentException();
  return true;  // the event is abandoned, the program goes on
}

void Application::OnUnhandledException() { HandleCurrentException(); }

}  // namespace platform
