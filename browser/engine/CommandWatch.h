// Whether a command given to the engine takes effect, whatever the page's
// scripts do. A script that never yields keeps the page's process from even
// starting the command's load; a script that navigates again and again makes
// the engine drop the command's navigation while it is still being decided.
// Either way the command is late: when it has not taken effect within
// kLateAfterMs, on_late runs, told whether the page's process still answers,
// so that the control can end that process and carry the command out in a
// new one. (WebKit's own responsiveness timer says only after 3 s that a
// process does not answer, and ends nothing.)
#pragma once

#include <functional>

typedef struct _WebKitWebView WebKitWebView;

class CommandWatch {
 public:
  static constexpr unsigned kLateAfterMs = 1000;

  explicit CommandWatch(std::function<void(bool process_answers)> on_late)
      : on_late_(std::move(on_late)) {}
  ~CommandWatch() { Done(); }
  CommandWatch(const CommandWatch&) = delete;
  CommandWatch& operator=(const CommandWatch&) = delete;

  // Watches a command just given to the view, replacing the watch of an
  // earlier one. The page's process is asked a question that takes no time
  // (a message to the page that no script sees). For a command
  // that loads nothing (Stop) the answer is its effect; for the others the
  // control calls Done once the command's load has begun.
  void Start(WebKitWebView* view, bool done_when_answered);
  // The command took effect: its lateness, or the answer, changes nothing.
  void Done();

 private:
  struct Question;
  static void OnAnswer(struct _GObject* view, struct _GAsyncResult* result, void* question);
  static int OnLate(void* watch);

  std::function<void(bool process_answers)> on_late_;
  Question* question_ = nullptr;
  unsigned deadline_source_ = 0;
  bool done_when_answered_ = false;
  bool answered_ = false;
};
