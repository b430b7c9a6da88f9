// Printing with the real engine: Ctrl+P opens the desktop's "Print" dialog for
// the page, printing to a file gives a PDF named after the page, Cancel
// leaves nothing, the focus goes back where Ctrl+P was pressed, and a page's
// own window.print() opens the dialog once per click at most.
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
#include "engine_fixture.h"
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
  // Answers every print dialog that opens, from a timer inside its loop: once
  // the dialog has chosen a printer (or given up on one), it notes what the
  // dialog offers, then prints into the file offered or cancels.
  void AnswerDialogs() {
    answer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { AnswerDialog(); });
    answer_.Start(100);
  }
  void AnswerDialog() {
    GtkPrintUnixDialog* dialog = ShownPrintDialog();
    if (dialog == nullptr) return;
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dialog)), "Print");
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
    if (printer == nullptr && ++ticks_without_printer_ < 30) return;
    ticks_without_printer_ = 0;
    file_printer_chosen_ = printer != nullptr && gtk_printer_is_virtual(printer);
    GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(dialog);
    const gchar* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI);
    gchar* file = uri != nullptr ? g_filename_from_uri(uri, nullptr, nullptr) : nullptr;
    offered_ = file != nullptr ? file : "";
    g_free(file);
    g_object_unref(settings);
    ++dialogs_;
    // As a window manager does when the dialog closes, the focus goes to the
    // window the dialog stood over, the browser window (the tests run without
    // one).
    windows.browser->Raise();
    gtk_dialog_response(GTK_DIALOG(dialog),
                        print_ && file_printer_chosen_ ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
  }
  // Ctrl+P with the keyboard focus in control, until the dialog is answered.
  void PressCtrlP(wxWindow* control) {
    FocusForTyping(control);
    const int answered = dialogs_;
    wxUIActionSimulator().Char('P', wxMOD_CONTROL);
    PumpEvents();
    ASSERT_TRUE(WaitFor([&] { return dialogs_ == answered + 1; }, 30000)) << "no Print dialog";
  }
  static std::string Head(const std::filesystem::path& file, size_t bytes) {
    std::ifstream in(file, std::ios::binary);
    std::string head(bytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(bytes));
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
  }
  // The engine's view of the page, where a click puts the focus.
  wxWindow* Page() {
    auto* deferred = dynamic_cast<DeferredBrowserControl*>(engine_);
    return deferred != nullptr ? deferred->EngineWindow() : engine_->Window();
  }
  std::vector<std::filesystem::path> Pdfs() const {
    std::vector<std::filesystem::path> pdfs;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_->Path())) {
      if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
    }
    return pdfs;
  }

  wxTimer answer_;
  bool print_ = false;
  int ticks_without_printer_ = 0;
  // What the last dialog offered: the file printer chosen by itself, and the
  // file to print into.
  bool file_printer_chosen_ = false;
  std::filesystem::path offered_;
  int dialogs_ = 0;
};

// With no printer set up the file printer is chosen, and it offers a file in
// the home folder (no documents folder is set up) named after the page's
// title, as its bookmark would be, that is not there yet.
TEST_F(PrintTest, CtrlPOffersAPdfNamedAfterThePageAndCancelLeavesNothing) {
  const engine_test::HomeAt home(folder_->Path());
  LoopbackHttpServer server;
  server.Serve("/receipt.html",
               "<html><head><title>Receipt 1/2: paid</title></head><body><h1>Paid</h1>"
               "</body></html>");
  ShowPage(server, "/receipt.html", "Receipt 1/2: paid [Done]");
  AnswerDialogs();
  const std::filesystem::path pdf = folder_->Path() / "Receipt 1'2' paid.pdf";

  wxTextCtrl* box = AddressBox(windows.main);
  PressCtrlP(box);
  EXPECT_TRUE(file_printer_chosen_);
  EXPECT_EQ(offered_, pdf);
  EXPECT_EQ(Pdfs(), std::vector<std::filesystem::path>{}) << "Cancel printed";
  // The keyboard is back where Ctrl+P was pressed.
  box->ChangeValue("");
  wxUIActionSimulator().Text("back");
  EXPECT_TRUE(WaitFor([&] { return box->GetValue() == "back"; })) << box->GetValue();

  print_ = true;
  PressCtrlP(Page());
  EXPECT_EQ(offered_, pdf);
  EXPECT_TRUE(WaitFor([&] { return Head(pdf, 5) == "%PDF-"; }, 30000))
      << Head(pdf, 5) << (messages_.empty() ? "" : messages_.back());

  print_ = false;
  PressCtrlP(Page());
  EXPECT_EQ(offered_, folder_->Path() / "Receipt 1'2' paid (1).pdf") << "never over a file";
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
