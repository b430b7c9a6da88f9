#include "browser/tools/TimeWindow.h"

#include "browser/tools/LayoutFont.h"
#include "browser/tools/TimeTriggers.h"
#include "platform/accessibility.h"
#include "platform/ansi.h"

TimeWindow::TimeWindow(const PageHost& page, WindowShower& windows)
    : platform::Form("Tid", wxPoint(364, 213), wxSize(263, 143),
                     platform::Border::SizeableCloseOnly, false),
      page_(page),
      windows_(windows) {
  wxWindow* s = Surface();
  s->SetFont(LayoutFont());  // before the controls, which take it over
  close_button_ = new wxButton(s, wxID_ANY, "Close", wxPoint(96, 80), wxSize(75, 25));
  surf_time_label_ = new wxStaticText(s, wxID_ANY, "Executable runtime:", wxPoint(24, 21));
  surf_time_ = new wxStaticText(s, wxID_ANY, "100 tim. 59 min.59 sec.", wxPoint(129, 21));
  time_of_day_label_ = new wxStaticText(s, wxID_ANY, "Time is:", wxPoint(80, 48));
  time_of_day_ = new wxStaticText(s, wxID_ANY, "", wxPoint(128, 48));
  // Found by these names; a screen reader reads their text.
  surf_time_->SetName("Surf time");
  time_of_day_->SetName("Time of day");
  // A screen reader reads each time with its caption.
  platform::LabelControl(surf_time_label_, surf_time_);
  platform::LabelControl(time_of_day_label_, time_of_day_);
  DescribeTimes();  // the design texts until the first tick
  close_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseAndFollowTrigger(); });
}

void TimeWindow::ShowTimes(const std::string& surf_time, const std::string& time_of_day) {
  surf_time_->SetLabel(platform::ToWx(surf_time));
  time_of_day_->SetLabel(platform::ToWx(time_of_day));
  DescribeTimes();
}

void TimeWindow::DescribeTimes() {
  // Heard as the window opens. A screen reader speaks a changed description
  // only of the object it is on, the focused button here, so the ticks stay
  // silent.
  platform::DescribeByCaptionedValues(
      this, {{surf_time_label_, surf_time_}, {time_of_day_label_, time_of_day_}});
}

void TimeWindow::HandleShow() {
  if (const char* caption = TriggerCaption(TriggerFor(page_.SourceText()))) {
    close_button_->SetLabel(caption);
  }
}

void TimeWindow::CloseAndFollowTrigger() {
  Close();
  switch (TriggerFor(page_.SourceText())) {
    case TimeTrigger::HiddenPicture:
      windows_.ShowWindow(ToolWindow::HiddenPicture);
      break;
    case TimeTrigger::Development:
      windows_.ShowWindow(ToolWindow::Development);
      break;
    case TimeTrigger::None:
      break;
  }
}
