#include "browser/core/SurfClock.h"

const std::string& SurfClockTick(TBrowserState& state) {
  state.SurfSeconds += 1;
  if (state.SurfSeconds == 60) {
    state.SurfMinutes += 1;
    state.SurfSeconds = 0;
  }
  if (state.SurfMinutes == 60) {
    state.SurfHours += 1;
    state.SurfMinutes = 0;
    state.SurfSeconds = 0;
  }
  state.SurfTimeText = std::to_string(state.SurfHours) + " tim. " +
                       std::to_string(state.SurfMinutes) + " min. " +
                       std::to_string(state.SurfSeconds) + " sec.";
  return state.SurfTimeText;
}
