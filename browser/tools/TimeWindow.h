// The time window: the surf clock and the time of day, which the main
// window's clock tick writes once a second, shown or not. Its button also
// answers two hidden triggers in the browser window's page-source pane.
#pragma once

#include <wx/button.h>
#include <wx/stattext.h>

#include <string>

#include "browser/core/WindowInterfaces.h"
#include "platform/form.h"

class TimeWindow : public platform::Form {
 public:
  TimeWindow(const PageHost& page, WindowShower& windows);

  // The surf clock's tick: the time browsed and the time of day, written
  // whether the window is shown or not.
  void ShowTimes(const std::string& surf_time, const std::string& time_of_day);

 protected:
  // Each show from hidden names the trigger the pane holds on the button; a
  // pane without one leaves the caption as it was.
  void HandleShow() override;

 private:
  // The button: hides the window, then opens what the pane's text triggers.
  // The pane is read again here, whatever the caption says.
  void CloseAndFollowTrigger();
  // The window's description on the bus: both times with their captions.
  void DescribeTimes();

  wxStaticText* surf_time_label_;
  wxStaticText* surf_time_;  // the surf clock
  wxStaticText* time_of_day_label_;
  wxStaticText* time_of_day_;  // the time of day
  wxButton* close_button_;     // "Close", or the caption of a trigger matched on show
  const PageHost& page_;
  WindowShower& windows_;
};
