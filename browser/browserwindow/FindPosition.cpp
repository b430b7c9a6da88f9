#include "browser/browserwindow/FindPosition.h"

#include <algorithm>

FindPosition StepFind(const FindPosition& position, FindStep step) {
  if (step == FindStep::First) return FindPosition{};
  if (!CanStepFind(position)) return position;
  FindPosition moved = position;
  if (step == FindStep::Next) {
    moved.current = position.current % position.total + 1;
  } else {
    moved.current = position.current <= 1 ? position.total : position.current - 1;
  }
  return moved;
}

FindPosition CountFind(const FindPosition& position, int total) {
  total = std::max(total, 0);
  if (total == 0) return FindPosition{true, 0, 0};
  const int current = position.counted ? std::clamp(position.current, 1, total) : 1;
  return FindPosition{true, current, total};
}

bool CanStepFind(const FindPosition& position) { return position.counted && position.total > 0; }

std::string FindCounterText(const FindPosition& position) {
  if (!position.counted) return "";
  if (position.total == 0) return "Not found";
  return std::to_string(position.current) + " of " + std::to_string(position.total);
}
