#include "browser/engine/EnginePrint.h"

#include <string>

#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/dialogs.h"

namespace {
void OnPrintFailed(WebKitPrintOperation*, GError* error, gpointer) {
  const std::string reason = platform::Utf8ToAnsi(error != nullptr ? error->message : "");
  platform::RunGuarded([&] { platform::ShowMessage("The page could not be printed: " + reason); });
}
}  // namespace

EnginePrint::EnginePrint(WebKitWebView* view) : view_(view) {
  g_signal_connect(view_, "print", G_CALLBACK(OnPagePrint), this);
  g_signal_connect(view_, "button-press-event", G_CALLBACK(OnUserInput), this);
  g_signal_connect(view_, "key-press-event", G_CALLBACK(OnUserInput), this);
}

EnginePrint::~EnginePrint() {
  g_signal_handlers_disconnect_by_data(view_, this);
  if (settings_ != nullptr) g_object_unref(settings_);
}

void EnginePrint::RunDialog() {
  WebKitPrintOperation* operation = webkit_print_operation_new(view_);
  Run(operation);
  g_object_unref(operation);
}

gboolean EnginePrint::OnUserInput(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<EnginePrint*>(self)->gesture_ = true;
  return FALSE;  // the page gets the click or key as ever
}

gboolean EnginePrint::OnPagePrint(WebKitWebView*, WebKitPrintOperation* operation, gpointer self) {
  auto* print = static_cast<EnginePrint*>(self);
  if (print->gesture_) print->Run(operation);
  return TRUE;  // never the engine's own dialog
}

void EnginePrint::Run(WebKitPrintOperation* operation) {
  gesture_ = false;
  if (settings_ != nullptr) webkit_print_operation_set_print_settings(operation, settings_);
  // The print goes on after the dialog: the operation is kept until it ends.
  g_object_ref(operation);
  g_signal_connect(operation, "failed", G_CALLBACK(OnPrintFailed), nullptr);
  g_signal_connect(operation, "finished", G_CALLBACK(g_object_unref), nullptr);
  GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view_));
  const WebKitPrintOperationResponse response = webkit_print_operation_run_dialog(
      operation, gtk_widget_is_toplevel(top) ? GTK_WINDOW(top) : nullptr);
  if (response != WEBKIT_PRINT_OPERATION_RESPONSE_PRINT) {
    // Nothing is printed and nothing is left behind.
    g_signal_handlers_disconnect_by_func(operation, reinterpret_cast<gpointer>(g_object_unref),
                                         nullptr);
    g_object_unref(operation);
    return;
  }
  if (settings_ != nullptr) g_object_unref(settings_);
  settings_ = webkit_print_operation_get_print_settings(operation);
  g_object_ref(settings_);
}
