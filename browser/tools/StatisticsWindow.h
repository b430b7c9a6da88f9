// The statistics window: page counts for this run and for all runs, as the
// last statistics command left them; they do not follow later navigation.
#pragma once

#include <wx/button.h>
#include <wx/stattext.h>

#include "browser/core/BrowserState.h"
#include "platform/form.h"

class StatisticsWindow : public platform::Form {
 public:
  explicit StatisticsWindow(const BrowserState& state);

  // The statistics command: fills both counts from the shared record, then
  // shows the window (or brings it to the front when it is open already).
  void ShowCounts();

 private:
  wxStaticText* this_run_label_;
  wxStaticText* total_label_;
  wxStaticText* this_run_count_;  // pages opened in this run
  wxStaticText* total_count_;     // pages opened in all runs
  wxButton* close_button_;
  const BrowserState& state_;
};
