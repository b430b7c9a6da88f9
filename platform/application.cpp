#include "platform/application.h"

#include <exception>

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

void RunGuarded(const std::function<void()>& fn) {
  try {
    fn();
  } catch (...) {
    HandleCurrentException();
  }
}

bool Application::OnExceptionInMainLoop() {
  HandleCurrentException();
  return true;  // the event is abandoned, the program goes on
}

void Application::OnUnhandledException() { HandleCurrentException(); }

}  // namespace platform
