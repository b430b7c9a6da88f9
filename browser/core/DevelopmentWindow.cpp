#include "browser/core/DevelopmentWindow.h"

#include "platform/accessibility.h"
#include "platform/ansi.h"

namespace {
constexpr long kMemoStyle = wxTE_MULTILINE | wxHSCROLL | wxVSCROLL | wxTE_DONTWRAP;
}

DevelopmentWindow::DevelopmentWindow()
    : platform::Form("Development", wxPoint(227, 103), wxSize(651, 580), platform::Border::Sizeable,
                     false) {
  wxWindow* s = Surface();
  exceptions_label_ = new wxStaticText(s, wxID_ANY, "Exeptions:", wxPoint(35, 21));
  exception_log_ = new wxTextCtrl(s, wxID_ANY, "", wxPoint(35, 45), wxSize(574, 225), kMemoStyle);
  idle_label_ = new wxStaticText(s, wxID_ANY, "Idle:", wxPoint(35, 277));
  idle_count_ = new wxTextCtrl(s, wxID_ANY, "", wxPoint(35, 301), wxSize(150, 225), kMemoStyle);
  message_label_ = new wxStaticText(s, wxID_ANY, "Message:", wxPoint(459, 277));
  message_count_ = new wxTextCtrl(s, wxID_ANY, "", wxPoint(459, 301), wxSize(150, 225), kMemoStyle);
  platform::NameControl(exception_log_, "Exeptions");
  platform::NameControl(idle_count_, "Idle");
  platform::NameControl(message_count_, "Message");
}

void DevelopmentWindow::ShowIdleCount(int32_t count) {
  idle_count_->ChangeValue(std::to_string(count));
}

void DevelopmentWindow::ShowMessageCount(int32_t count) {
  message_count_->ChangeValue(std::to_string(count));
}

void DevelopmentWindow::AddLogLine(const std::string& text) {
  // As a line added to a text box: after a last line that has its line end,
  // the new line comes with its own; after text the user typed without one,
  // the new line starts on a line of its own.
  const wxString log = exception_log_->GetValue();
  if (log.empty() || log.Last() == '\n') {
    exception_log_->AppendText(platform::ToWx(text) + "\n");
  } else {
    exception_log_->AppendText("\n" + platform::ToWx(text));
  }
}
