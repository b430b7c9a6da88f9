/*
 * Carries seconds into minutes and minutes into hours, then rebuilds the text, so the tick after 0
 * tim. 59 min. 59 sec. gives 1 tim. 0 min. 0 sec.
 */
#include "browser/core/SurfClock.h"

const std::string& SurfClockTick(BrowserState& state) {
  state.surf_seconds += 1;
  if (state.surf_seconds == 60) {
    state.surf_minutes += 1;
    state.surf_seconds = 0;
  }
  if (state.surf_minutes == 60) {
    state.surf_hours += 1;
    state.surf_minutes = 0;
    state.surf_seconds = 0;
  }
  state.surf_time_text = std::to_string(state.surf_hours) + " tim. " +
                         std::to_string(state.surf_minutes) + " min. " +
                         std::to_string(state.surf_seconds) + " sec.";
  return state.surf_time_text;
}
