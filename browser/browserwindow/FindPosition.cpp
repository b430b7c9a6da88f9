#include "browser/browserwindow/FindPosition.h"

#include <algorithm>

namespace {
// The match a step from `from` reaches among total (and more) matches; 0
// when it is not known.
int MatchAfterStep(int from, FindStep step, int total, bool more) {
  const int last_known = more ? total + 1 : total;
  if (from <= 0) return 0;
  if (step == FindStep::Next) {
    if (from < last_known) return from + 1;
    // Past a count that stopped, the match after the one past it may be the
    // first again or the one after: not known.
    return more ? 0 : 1;
  }
  if (from > 1) return std::min(from - 1, last_known);
  return more ? 0 : total;  // the last, whose place a stopped count does not know
}
}  // namespace

FindPosition StepFind(const FindPosition& position, FindStep step) {
  if (step == FindStep::First) return FindPosition{};
  if (!CanStepFind(position)) return position;
  FindPosition moved = position;
  moved.current = MatchAfterStep(position.current, step, position.total, position.more);
  moved.last_step = step;
  moved.stepped_from = position.current;
  return moved;
}

FindPosition CountFind(const FindPosition& position, int total, bool more) {
  if (total <= 0) return FindPosition{.counted = true};
  FindPosition counted{.counted = true, .current = 1, .total = total, .more = more};
  if (!position.counted || position.last_step == FindStep::First) return counted;
  counted.last_step = position.last_step;
  counted.stepped_from = position.stepped_from;
  counted.current = MatchAfterStep(position.stepped_from, position.last_step, total, more);
  return counted;
}

bool CanStepFind(const FindPosition& position) { return position.counted && position.total > 0; }

std::string FindCounterText(const FindPosition& position) {
  if (!position.counted) return "";
  if (position.total == 0) return "Not found";
  const std::string total = std::to_string(position.total) + (position.more ? "+" : "");
  if (position.current == 0) return total + " matches";
  return std::to_string(position.current) + " of " + total;
}
