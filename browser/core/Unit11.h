// The development window: the log of reported errors and the idle and message
// counts. Hidden unless opened; its text boxes are written either way.
#pragma once

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/form.h"

class TForm11 : public platform::Form {
 public:
  TForm11();

  wxStaticText* Label1;
  wxTextCtrl* Memo1;  // one line per reported error
  wxStaticText* Label2;
  wxTextCtrl* Memo2;  // idle count
  wxStaticText* Label3;
  wxTextCtrl* Memo3;  // message count

  // Adds a line at the end of the exception log (an empty text is a line too).
  void AddLogLine(const std::string& text);

 private:
  bool log_started_ = false;
};

extern TForm11* Form11;
