#include "browser/tools/StatisticsWindow.h"

#include <string>

#include "browser/core/BrowserState.h"
#include "browser/tools/LayoutFont.h"
#include "platform/accessibility.h"

StatisticsWindow::StatisticsWindow(const BrowserState& state)
    : platform::Form("Statistik", wxPoint(365, 229), wxSize(305, 185),
                     platform::Border::SizeableCloseOnly, false),
      state_(state) {
  wxWindow* s = Surface();
  s->SetFont(LayoutFont());  // before the controls, which take it over
  close_button_ = new wxButton(s, wxID_ANY, "Close", wxPoint(111, 104), wxSize(75, 25));
  this_run_label_ = new wxStaticText(s, wxID_ANY, "Number of visited pages::", wxPoint(55, 32));
  total_label_ = new wxStaticText(s, wxID_ANY, "Total:", wxPoint(143, 56));
  this_run_count_ = new wxStaticText(s, wxID_ANY, "AntalLabel", wxPoint(191, 32));
  total_count_ = new wxStaticText(s, wxID_ANY, "TotLabel", wxPoint(191, 56));
  // Found by these names; a screen reader reads their text.
  this_run_count_->SetName("Pages this run");
  total_count_->SetName("Pages in all runs");
  // A screen reader reads each count with its caption.
  platform::LabelControl(this_run_label_, this_run_count_);
  platform::LabelControl(total_label_, total_count_);
  close_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
}

void StatisticsWindow::ShowCounts() {
  total_count_->SetLabel(std::to_string(state_.total_pages_visited));
  this_run_count_->SetLabel(std::to_string(state_.pages_this_run));
  // Heard as the window opens: otherwise a screen reader names the window
  // and its focused button only.
  platform::DescribeByCaptionedValues(
      this, {{this_run_label_, this_run_count_}, {total_label_, total_count_}});
  Show();
}
