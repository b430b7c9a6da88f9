// Printing the page shown: the desktop's print dialog ("Print") for it, with
// the choices of the run's last print; printing to a file gives a PDF, in the
// file the owner proposes, and where no printer is set up the file printer is
// the one chosen. A page's own window.print() opens the same dialog, at most
// once for each click or key the user gave the page, so a page that calls it
// in a loop cannot keep the user in the dialog.
#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>
#include <string>

typedef struct _GtkPrinter GtkPrinter;

class EnginePrint {
 public:
  // propose_file gives the file "Print to File" proposes, as each dialog
  // opens (empty: the dialog's own).
  EnginePrint(WebKitWebView* view, std::function<std::filesystem::path()> propose_file);
  ~EnginePrint();
  EnginePrint(const EnginePrint&) = delete;
  EnginePrint& operator=(const EnginePrint&) = delete;

  // The user's print command: the dialog, then the print in the background.
  void RunDialog();

 private:
  struct PrinterLookup;

  static gboolean OnPagePrint(WebKitWebView*, WebKitPrintOperation* operation, gpointer self);
  static gboolean OnUserInput(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean OnPrinterListed(GtkPrinter* printer, gpointer lookup);
  static void OnPrintersListed(gpointer lookup);
  void Run(WebKitPrintOperation* operation);
  // The printers are listed: with none but the file printer, that one is
  // chosen, in the dialog if it is open by then.
  void ChooseFilePrinter(const std::string& name);

  WebKitWebView* view_;
  std::function<std::filesystem::path()> propose_file_;
  GtkPrintSettings* settings_ = nullptr;         // the last print's choices
  GtkPrintSettings* dialog_settings_ = nullptr;  // what the dialog opening or open starts from
  bool dialog_open_ = false;
  PrinterLookup* lookup_ = nullptr;  // the printers being listed for it
  bool gesture_ = false;             // the user clicked or typed in the page since the last dialog
};
