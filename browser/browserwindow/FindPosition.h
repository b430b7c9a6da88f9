// Where the find row stands among the matches of its text. The engine counts
// the matches of each new text and again after each step (the page may have
// changed); which one is current is kept here: the first after a new text's
// count, one on or back with each step, wrapping around.
#pragma once

#include <string>

#include "browser/browserwindow/WebBrowserControl.h"

struct FindPosition {
  bool counted = false;  // the engine has counted the matches of the text
  // 1 to total (total + 1 just past a count that stopped); 0 when there is
  // no match, or when which one is current is not known (stepped back past
  // the first of a count that stopped).
  int current = 0;
  int total = 0;
  bool more = false;  // the count stopped at total: the page holds more
  // The last step and the match it was made from: the count that answers a
  // step places it among the matches the page holds by then.
  FindStep last_step = FindStep::First;
  int stepped_from = 0;
  bool operator==(const FindPosition&) const = default;
};

// A First starts over (no count yet); Next and Previous move to the match
// after or before, wrapping around, and change nothing before a count or
// without a match.
FindPosition StepFind(const FindPosition& position, FindStep step);
// The engine's count; more: it stopped at total, and the page holds more. A
// count that answers no step (a new text's, or that of a text typed on while
// an earlier count was on its way) puts the current match at the first; the
// count that answers a step makes that step again among the matches counted,
// so that past the last match of a page that grew it goes on to the next, not
// back to the first.
FindPosition CountFind(const FindPosition& position, int total, bool more);
// Whether a step reaches another match, so that the engine is asked to move.
bool CanStepFind(const FindPosition& position);

// The counter beside the find field: "2 of 5", "2 of 1000+" (more than
// 1000), "1000+ matches" (which one is current not known), "Not found", or
// nothing before the first count.
std::string FindCounterText(const FindPosition& position);
