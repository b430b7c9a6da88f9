#include "platform/gauge.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/errors.h"

namespace platform {

void Gauge::SetMaxValue(int32_t value) {
  if (value < min_) {
    // Widened so the lower bound cannot overflow whatever the minimum is.
    const int64_t lowest = static_cast<int64_t>(min_) + 1;
    throw EInvalidOperation("Value must be between " + std::to_string(lowest) + " and " +
                            std::to_string(std::numeric_limits<int32_t>::max()));
  }
  max_ = value;
  if (progress_ > max_) progress_ = max_;
}

void Gauge::SetProgress(int32_t value) {
  if (value < min_) value = min_;
  if (value > max_) value = max_;
  progress_ = value;
}

int32_t Gauge::PercentDone() const {
  if (max_ == min_) return 0;
  // In double: 100 * progress overflows 32 bits long before the maximum does.
  const double done =
      100.0 * (static_cast<double>(progress_) - min_) / (static_cast<double>(max_) - min_);
  return static_cast<int32_t>(std::trunc(done));
}

}  // namespace platform
