// Printing the page shown: the desktop's print dialog ("Print") for it, with
// the choices of the run's last print; printing to a file gives a PDF. A
// page's own window.print() opens the same dialog, at most once for each
// click or key the user gave the page, so a page that calls it in a loop
// cannot keep the user in the dialog.
#pragma once

#include <webkit2/webkit2.h>

class EnginePrint {
 public:
  explicit EnginePrint(WebKitWebView* view);
  ~EnginePrint();
  EnginePrint(const EnginePrint&) = delete;
  EnginePrint& operator=(const EnginePrint&) = delete;

  // The user's print command: the dialog, then the print in the background.
  void RunDialog();

 private:
  static gboolean OnPagePrint(WebKitWebView*, WebKitPrintOperation* operation, gpointer self);
  static gboolean OnUserInput(GtkWidget*, GdkEvent*, gpointer self);
  void Run(WebKitPrintOperation* operation);

  WebKitWebView* view_;
  GtkPrintSettings* settings_ = nullptr;  // the last print's choices
  bool gesture_ = false;  // the user clicked or typed in the page since the last dialog
};
