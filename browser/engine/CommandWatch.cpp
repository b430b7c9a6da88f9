#include "browser/engine/CommandWatch.h"

#include <webkit2/webkit2.h>

// A question outlives the watch when its process never answers: it is freed
// by its callback, which touches the watch only while the question is open.
struct CommandWatch::Question {
  CommandWatch* watch;
  GCancellable* closed;
};

void CommandWatch::Start(WebKitWebView* view, bool done_when_answered) {
  Done();
  done_when_answered_ = done_when_answered;
  answered_ = false;
  question_ = new Question{this, g_cancellable_new()};
  // A message to the page's process rather than a script: its answer (no
  // part of the process handles it, so the answer is that it was unhandled)
  // comes from the same main thread a script would run on, without starting
  // a script engine in this process to hold a script's result.
  webkit_web_view_send_message_to_page(view,
                                       webkit_user_message_new("kelvorant-command-watch", nullptr),
                                       question_->closed, OnAnswer, question_);
  deadline_source_ = g_timeout_add(kLateAfterMs, OnLate, this);
}

void CommandWatch::Done() {
  if (question_ != nullptr) g_cancellable_cancel(question_->closed);
  question_ = nullptr;
  if (deadline_source_ != 0) g_source_remove(deadline_source_);
  deadline_source_ = 0;
}

void CommandWatch::OnAnswer(GObject* view, GAsyncResult* result, void* data) {
  auto* question = static_cast<Question*>(data);
  // Any answer will do, an error too (a process that ended answers so).
  GError* error = nullptr;
  if (WebKitUserMessage* answer =
          webkit_web_view_send_message_to_page_finish(WEBKIT_WEB_VIEW(view), result, &error)) {
    g_object_unref(answer);
  }
  if (error != nullptr) g_error_free(error);
  if (!g_cancellable_is_cancelled(question->closed)) {
    CommandWatch* watch = question->watch;
    watch->question_ = nullptr;
    watch->answered_ = true;
    if (watch->done_when_answered_) watch->Done();
  }
  g_object_unref(question->closed);
  delete question;
}

int CommandWatch::OnLate(void* data) {
  auto* watch = static_cast<CommandWatch*>(data);
  watch->deadline_source_ = 0;  // this source ends with this call
  watch->Done();
  watch->on_late_(watch->answered_);
  return G_SOURCE_REMOVE;
}
