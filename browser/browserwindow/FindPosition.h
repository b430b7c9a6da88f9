// Where the find row stands among the matches of its text. The engine counts
// the matches of each new text; which one is current is kept here: the first
// after a new count, one on or back with each step, wrapping around.
#pragma once

#include <string>

#include "browser/browserwindow/WebBrowserControl.h"

struct FindPosition {
  bool counted = false;  // the engine has counted the matches of the text
  int current = 0;       // 1 to total; 0 when there is no match
  int total = 0;
  bool operator==(const FindPosition&) const = default;
};

// A First starts over (no count yet); Next and Previous move to the match
// after or before, wrapping around, and change nothing before a count or
// without a match.
FindPosition StepFind(const FindPosition& position, FindStep step);
// The engine's count. The first count of a text puts the current match at
// the first; a later one (a text typed on while an earlier count was on its
// way) keeps it within the new total.
FindPosition CountFind(const FindPosition& position, int total);
// Whether a step reaches another match, so that the engine is asked to move.
bool CanStepFind(const FindPosition& position);

// The counter beside the find field: "2 of 5", "Not found", or nothing before
// the first count.
std::string FindCounterText(const FindPosition& position);
