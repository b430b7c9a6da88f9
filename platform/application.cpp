#include "platform/application.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <wx/window.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "platform/ansi.h"
#include "platform/errors.h"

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

namespace {
// An error raised by the report of `message` itself: said on standard error
// (control characters escaped, so the terminal obeys none), never reported
// again, which could fail the same way. Nothing here may raise: it runs where
// an error would reach the toolkit's C frames.
void SayReportFailed(const std::string& message) noexcept {
  try {
    const std::string failure = MessageOf(std::current_exception());
    std::fprintf(stderr, "%s: the report of an error failed: %s (reporting: %s)\n",
                 program_invocation_short_name,
                 EscapeControlCharacters(AnsiToUtf8(failure)).c_str(),
                 EscapeControlCharacters(AnsiToUtf8(message)).c_str());
  } catch (...) {
    static const char kText[] = ": the report of an error failed\n";
    [[maybe_unused]] ssize_t written = write(STDERR_FILENO, program_invocation_short_name,
                                             std::strlen(program_invocation_short_name));
    written = write(STDERR_FILENO, kText, sizeof kText - 1);
  }
}
}  // namespace

void HandleCurrentException() {
  const std::string message = MessageOf(std::current_exception());
  if (Handler()) {
    // The handler shows a message box; an error inside it must not escape
    // into the toolkit either.
    try {
      Handler()(message);
    } catch (...) {
      SayReportFailed(message);
    }
  }
}

namespace {
std::function<void()>& TerminationHandler() {
  static std::function<void()> handler;
  return handler;
}

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};
// How long the window thread has to answer the system's request to end
// before the process ends without it: log-off waits for no one longer than
// a few seconds. The state files are replaced whole, so an end in the middle
// of a write damages none of them.
constexpr unsigned kAnswerSeconds = 4;

// The signal reaches the window thread as a byte in this pipe, which the main
// context watches (nested loops, message boxes among them, run it too).
int wake_pipe[2] = {-1, -1};
volatile sig_atomic_t requested_signal = 0;

// Runs in whatever thread the signal interrupts: async-signal-safe calls only.
void OnTerminationSignal(int signal) {
  const int saved_errno = errno;
  if (requested_signal == 0) {
    requested_signal = signal;
    alarm(kAnswerSeconds);
  }
  const char wake = 1;
  [[maybe_unused]] const ssize_t written = write(wake_pipe[1], &wake, 1);
  errno = saved_errno;
}

// The window thread did not answer in time (it is stuck): the process ends as
// the request would have ended it without a handler.
void OnNoAnswer(int) {
  static const char kText[] =
      "The window did not answer the request to end: the program ends without saving this run\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kText, sizeof kText - 1);
  const int signal = requested_signal;
  std::signal(signal, SIG_DFL);
  raise(signal);
  _exit(128 + signal);
}

gboolean OnWake(gint fd, GIOCondition, gpointer) {
  char bytes[16];
  while (read(fd, bytes, sizeof bytes) > 0) {
  }
  if (TerminationHandler()) RunGuarded(TerminationHandler());
  return G_SOURCE_CONTINUE;
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}
}  // namespace

void SetTerminationHandler(std::function<void()> handler) {
  const bool install = handler && !TerminationHandler();
  const bool remove = !handler && TerminationHandler();
  TerminationHandler() = std::move(handler);
  static guint source = 0;
  if (install) {
    if (wake_pipe[0] < 0 && pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    source = g_unix_fd_add(wake_pipe[0], G_IO_IN, OnWake, nullptr);
    Handle(SIGALRM, OnNoAnswer);
    for (const int signal : kTerminationSignals) Handle(signal, OnTerminationSignal);
  }
  if (remove && source != 0) {
    g_source_remove(source);
    source = 0;
    for (const int signal : kTerminationSignals) std::signal(signal, SIG_DFL);
    // A request that was being answered has been: no end without saving.
    alarm(0);
    std::signal(SIGALRM, SIG_DFL);
    requested_signal = 0;
  }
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

namespace {
// The style class of the controls that keep the theme's own size: the
// compact rules below leave them out.
constexpr char kNaturalSize[] = "natural-size";
}  // namespace

bool Application::OnInit() {
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(
      provider,
      "button:not(.natural-size) { padding: 0 3px; min-height: 0; min-width: 0; }"
      "entry:not(.natural-size) { min-height: 0; padding-top: 0; padding-bottom: 0; }",
      -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
  return true;
}

void UseNaturalSize(wxWindow* control, const wxSize& size) {
  gtk_style_context_add_class(gtk_widget_get_style_context(control->GetHandle()), kNaturalSize);
  control->InvalidateBestSize();
  control->SetInitialSize(size);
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
