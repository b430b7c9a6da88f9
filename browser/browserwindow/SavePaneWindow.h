// The "Name of file" window of the page-source pane: the name to save the
// pane's text as, and "OK!" (or Enter released in the name box) to save it.
#pragma once

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "browser/core/WindowInterfaces.h"
#include "platform/form.h"

class SavePaneWindow : public platform::Form {
 public:
  explicit SavePaneWindow(const PageHost& page);

 private:
  // Writes the pane's whole text to the file named in the box, says so and
  // hides the window. A file that cannot be created is reported by the
  // application's handler and the window stays open with its text.
  void SavePane();
  void NameBoxKeyUp(wxKeyEvent& event);

  wxStaticText* name_label_;  // "Save file as:"
  wxTextCtrl* name_box_;      // the file name, first "newFile.html"
  wxButton* ok_button_;       // "OK!"
  const PageHost& page_;
};
