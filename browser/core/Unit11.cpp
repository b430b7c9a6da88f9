/*
 * Builds a window of three labelled multi-line text boxes and appends log lines to the first.
 */
#include "browser/core/Unit11.h"

#include "platform/ansi.h"

TForm11* Form11 = nullptr;

namespace {
constexpr long kMemoStyle = wxTE_MULTILINE | wxHSCROLL | wxVSCROLL | wxTE_DONTWRAP;
}

TForm11::TForm11()
    : platform::Form("Development", wxPoint(227, 103), wxSize(651, 580), platform::Border::Sizeable,
                     false) {
  // The controls are children of this surface, so wxWidgets deletes them along with it.
  wxWindow* s = Surface();
  Label1 = new wxStaticText(s, wxID_ANY, "Exeptions:", wxPoint(35, 21));
  Memo1 = new wxTextCtrl(s, wxID_ANY, "", wxPoint(35, 45), wxSize(574, 225), kMemoStyle);
  Label2 = new wxStaticText(s, wxID_ANY, "Idle:", wxPoint(35, 277));
  Memo2 = new wxTextCtrl(s, wxID_ANY, "", wxPoint(35, 301), wxSize(150, 225), kMemoStyle);
  Label3 = new wxStaticText(s, wxID_ANY, "Message:", wxPoint(459, 277));
  Memo3 = new wxTextCtrl(s, wxID_ANY, "", wxPoint(459, 301), wxSize(150, 225), kMemoStyle);
}

void TForm11::AddLogLine(const std::string& text) {
  // The break goes before a line, not after it. A flag decides, as the box still looks empty after
  // an empty first line.
  if (log_started_) Memo1->AppendText("\n");
  Memo1->AppendText(platform::ToWx(text));
  log_started_ = true;
}
