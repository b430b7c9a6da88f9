#include "browser/engine/EnginePrint.h"

#include <gtk/gtkunixprint.h>

#include <string>

#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/dialogs.h"

namespace {
void OnPrintFailed(WebKitPrintOperation*, GError* error, gpointer) {
  const std::string reason = platform::Utf8ToAnsi(error != nullptr ? error->message : "");
  platform::RunGuarded([&] { platform::ShowMessage("The page could not be printed: " + reason); });
}

// The print dialog open over a window: the engine makes it inside its call
// and keeps it to itself.
GtkPrintUnixDialog* PrintDialogFor(GtkWidget* top) {
  GtkPrintUnixDialog* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    if (GTK_IS_PRINT_UNIX_DIALOG(item->data) &&
        gtk_window_get_transient_for(GTK_WINDOW(item->data)) == GTK_WINDOW(top)) {
      found = GTK_PRINT_UNIX_DIALOG(item->data);
    }
  }
  g_list_free(windows);
  return found;
}
}  // namespace

// What the desktop's print backends list for one dialog: the file printer's
// name (it differs by language) and whether any other printer is set up.
struct EnginePrint::PrinterLookup {
  explicit PrinterLookup(EnginePrint* waiting) : print(waiting) {}
  EnginePrint* print;  // null once the print or its dialog is gone
  std::string file_printer;
  bool other_printer = false;
};

EnginePrint::EnginePrint(WebKitWebView* view, std::function<std::filesystem::path()> propose_file)
    : view_(view), propose_file_(std::move(propose_file)) {
  g_signal_connect(view_, "print", G_CALLBACK(OnPagePrint), this);
  g_signal_connect(view_, "button-press-event", G_CALLBACK(OnUserInput), this);
  g_signal_connect(view_, "key-press-event", G_CALLBACK(OnUserInput), this);
}

EnginePrint::~EnginePrint() {
  g_signal_handlers_disconnect_by_data(view_, this);
  if (lookup_ != nullptr) lookup_->print = nullptr;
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

gboolean EnginePrint::OnPrinterListed(GtkPrinter* printer, gpointer data) {
  auto* lookup = static_cast<PrinterLookup*>(data);
  if (lookup->print == nullptr) return TRUE;  // no dialog waits for the list
  if (!gtk_printer_is_virtual(printer)) {
    lookup->other_printer = true;
    return TRUE;  // a printer is set up: the dialog chooses as it does
  }
  if (gtk_printer_accepts_pdf(printer) && lookup->file_printer.empty()) {
    lookup->file_printer = gtk_printer_get_name(printer);
  }
  return FALSE;
}

void EnginePrint::OnPrintersListed(gpointer data) {
  auto* lookup = static_cast<PrinterLookup*>(data);
  if (EnginePrint* print = lookup->print) {
    print->lookup_ = nullptr;
    if (!lookup->other_printer && !lookup->file_printer.empty()) {
      print->ChooseFilePrinter(lookup->file_printer);
    }
  }
  delete lookup;
}

void EnginePrint::ChooseFilePrinter(const std::string& name) {
  gtk_print_settings_set_printer(dialog_settings_, name.c_str());
  if (!dialog_open_) return;  // it opens with the file printer
  // The open dialog has listed the printers itself; unless the user chose one
  // meanwhile, it takes the file printer now.
  GtkPrintUnixDialog* dialog = PrintDialogFor(gtk_widget_get_toplevel(GTK_WIDGET(view_)));
  if (dialog != nullptr && gtk_print_unix_dialog_get_selected_printer(dialog) == nullptr) {
    gtk_print_unix_dialog_set_settings(dialog, dialog_settings_);
  }
}

void EnginePrint::Run(WebKitPrintOperation* operation) {
  gesture_ = false;
  dialog_settings_ =
      settings_ != nullptr ? gtk_print_settings_copy(settings_) : gtk_print_settings_new();
  // The file proposed is one that does not exist yet: the dialog asks before
  // it prints over a file the user picks.
  std::filesystem::path file;
  if (propose_file_) platform::RunGuarded([&] { file = propose_file_(); });
  if (!file.empty()) {
    gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
    if (uri != nullptr) {
      gtk_print_settings_set(dialog_settings_, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
      gtk_print_settings_set(dialog_settings_, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    }
    g_free(uri);
  }
  // The backends list their printers while the dialog opens (a print server
  // may take its time): with none set up, the file printer is chosen.
  if (gtk_print_settings_get_printer(dialog_settings_) == nullptr) {
    lookup_ = new PrinterLookup(this);
    gtk_enumerate_printers(OnPrinterListed, lookup_, OnPrintersListed, FALSE);
  }
  webkit_print_operation_set_print_settings(operation, dialog_settings_);
  // The print goes on after the dialog: the operation is kept until it ends.
  g_object_ref(operation);
  g_signal_connect(operation, "failed", G_CALLBACK(OnPrintFailed), nullptr);
  g_signal_connect(operation, "finished", G_CALLBACK(g_object_unref), nullptr);
  GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view_));
  dialog_open_ = true;
  const WebKitPrintOperationResponse response = webkit_print_operation_run_dialog(
      operation, gtk_widget_is_toplevel(top) ? GTK_WINDOW(top) : nullptr);
  dialog_open_ = false;
  if (lookup_ != nullptr) {
    lookup_->print = nullptr;
    lookup_ = nullptr;
  }
  g_object_unref(dialog_settings_);
  dialog_settings_ = nullptr;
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
