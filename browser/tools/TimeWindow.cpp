#include "browser/tools/TimeWindow.h"

TimeWindow::TimeWindow()
    : platform::Form("Tid", wxPoint(364, 213), wxSize(263, 143),
                     platform::Border::SizeableCloseOnly, false) {
  wxWindow* s = Surface();
  surf_time_label_ = new wxStaticText(s, wxID_ANY, "Executable runtime:", wxPoint(24, 21));
  surf_time_ = new wxStaticText(s, wxID_ANY, "100 tim. 59 min.59 sec.", wxPoint(129, 21));
  time_of_day_label_ = new wxStaticText(s, wxID_ANY, "Time is:", wxPoint(80, 48));
  time_of_day_ = new wxStaticText(s, wxID_ANY, "", wxPoint(128, 48));
}
