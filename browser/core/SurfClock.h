// The surf clock: counts timer ticks since start-up, not wall time, so ticks
// that arrive late or not at all are not made up.
#pragma once

#include <string>

#include "browser/core/BrowserState.h"

// Advances SurfSeconds/SurfMinutes/SurfHours by one tick and sets and returns
// SurfTimeText ("0 tim. 1 min. 0 sec.").
const std::string& SurfClockTick(BrowserState& state);
