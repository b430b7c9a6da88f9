// The development window: the log of reported errors and the idle and message
// counts. Hidden unless opened; its text boxes are written either way.
#pragma once

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <string>

#include "platform/form.h"

class DevelopmentWindow : public platform::Form {
 public:
  DevelopmentWindow();

  // Adds a line at the end of the exception log (an empty text is a line too).
  void AddLogLine(const std::string& text);
  // The idle and message counts, each replacing the box's whole text.
  void ShowIdleCount(int32_t count);
  void ShowMessageCount(int32_t count);

 private:
  wxStaticText* exceptions_label_;
  wxTextCtrl* exception_log_;  // one line per reported error
  wxStaticText* idle_label_;
  wxTextCtrl* idle_count_;  // idle count
  wxStaticText* message_label_;
  wxTextCtrl* message_count_;  // message count
};
