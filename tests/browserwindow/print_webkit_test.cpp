// Printing with the real engine: Ctrl+P opens the desktop's "Print" dialog for
// the page, printing to a file gives a PDF, Cancel leaves nothing, and a
// page's own window.print() opens the dialog once per click at most.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <stdlib.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "browser/browserwindow/BrowserWindow.h"
#include "browser/mainwindow/MainWindow.h"
#include "support/controls.h"
#include "support/loopback_http.h"
#include "support/program_fixture.h"

namespace {

// The print dialog shown, if any.
GtkPrintUnixDialog* ShownPrintDialog() {
  GtkPrintUnixDialog* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    if (GTK_IS_PRINT_UNIX_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data))) {
      found = GTK_PRINT_UNIX_DIALOG(item->data);
    }
  }
  g_list_free(windows);
  return found;
}

class PrintTest : public ProgramFixture {
 protected:
  PrintTest() {
    use_real_engine_ = true;
    // Only the file printer: no print server is asked.
    setenv("GTK_PRINT_BACKENDS", "file", 1);
  }
  void ShowPage(LoopbackHttpServer& server, const std::string& path, const std::string& caption) {
    AddressBox(windows.main)->SetValue(server.Url(path));
    windows.main->Go();
    ASSERT_TRUE(WaitFor([&] { return windows.browser->Caption() == caption; }, 30000));
  }
  // Answers every print dialog that opens, from a timer inside its loop: it
  // chooses the file printer and prints into the file the dialog offers
  // (pdf_), or cancels.
  void AnswerDialogs() {
    answer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { AnswerDialog(); });
    answer_.Start(100);
  }
  void AnswerDialog() {
    GtkPrintUnixDialog* dialog = ShownPrintDialog();
    if (dialog == nullptr) return;
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dialog)), "Print");
    if (!print_) {
      ++dialogs_;
      gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
      return;
    }
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
    if (printer == nullptr || !gtk_printer_is_virtual(printer)) {
      GtkPrintSettings* choice = gtk_print_settings_new();
      gtk_print_settings_set_printer(choice, "Print to File");
      gtk_print_unix_dialog_set_settings(dialog, choice);
      g_object_unref(choice);
      return;  // the next tick, once the printer list has it
    }
    // The file the dialog offers to print into, as a user leaves it.
    GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(dialog);
    const gchar* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI);
    gchar* file = uri != nullptr ? g_filename_from_uri(uri, nullptr, nullptr) : nullptr;
    pdf_ = file != nullptr ? file : "";
    g_free(file);
    g_object_unref(settings);
    ++dialogs_;
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  }
  void PressCtrlP() {
    FocusForTyping(windows.browser);
    wxUIActionSimulator().Char('P', wxMOD_CONTROL);
    PumpEvents();
  }
  static std::string Head(const std::filesystem::path& file, size_t bytes) {
    std::ifstream in(file, std::ios::binary);
    std::string head(bytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(bytes));
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
  }

  wxTimer answer_;
  bool print_ = false;
  std::filesystem::path pdf_;  // where the dialog printed
  int dialogs_ = 0;
};

TEST_F(PrintTest, CtrlPPrintsThePageToAPdfAndCancelLeavesNothing) {
  LoopbackHttpServer server;
  server.Serve("/receipt.html",
               "<html><head><title>Receipt</title></head><body><h1>Paid</h1></body></html>");
  ShowPage(server, "/receipt.html", "Receipt [Done]");
  AnswerDialogs();
  PressCtrlP();
  ASSERT_TRUE(WaitFor([this] { return dialogs_ == 1; }, 30000)) << "no Print dialog";
  PumpEvents();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_->Path())) {
    EXPECT_NE(entry.path().extension(), ".pdf") << "Cancel printed " << entry.path();
  }

  print_ = true;
  PressCtrlP();
  ASSERT_TRUE(WaitFor([this] { return dialogs_ == 2; }, 30000)) << "no Print dialog";
  ASSERT_FALSE(pdf_.empty()) << "the dialog offered no file";
  EXPECT_TRUE(WaitFor([&] { return Head(pdf_, 5) == "%PDF-"; }, 30000))
      << Head(pdf_, 5) << (messages_.empty() ? "" : messages_.back());
  answer_.Stop();
}

// A page that calls window.print() at load and ten times on a click: no
// dialog without a click, one for the click.
TEST_F(PrintTest, APagesOwnPrintOpensTheDialogOncePerClick) {
  LoopbackHttpServer server;
  server.Serve("/loop.html",
               "<html><head><title>Loop</title><script>window.print();</script></head>"
               "<body style='margin:0'><button id='b' style='width:400px;height:200px' "
               "onclick='for (let i = 0; i < 10; i++) window.print(); "
               "document.title = \"Clicked\";'>Print</button></body></html>");
  AnswerDialogs();
  ShowPage(server, "/loop.html", "Loop [Done]");
  EXPECT_EQ(dialogs_, 0) << "no dialog without the user's click";

  wxWindow* page = engine_->Window();
  wxUIActionSimulator mouse;
  mouse.MouseMove(page->GetScreenRect().GetPosition() + wxPoint(100, 100));
  PumpEvents();
  mouse.MouseClick();
  // The click's script ends once its loop has run: its title is the handshake.
  ASSERT_TRUE(
      WaitFor([this] { return windows.browser->Caption().rfind("Clicked", 0) == 0; }, 30000))
      << windows.browser->Caption();
  EXPECT_EQ(dialogs_, 1);
  answer_.Stop();
}

}  // namespace
