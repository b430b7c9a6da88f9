// The time window: the surf clock and the time of day, written once a second.
#pragma once

#include <wx/button.h>
#include <wx/stattext.h>

#include "platform/form.h"

class TimeWindow : public platform::Form {
 public:
  TimeWindow();

  wxStaticText* surf_time_label_;
  wxStaticText* surf_time_;  // the surf clock
  wxStaticText* time_of_day_label_;
  wxStaticText* time_of_day_;  // the time of day
};
