// The progress gauge of the main window: never seen, it only holds a maximum
// and a progress and yields the percentage done.
#pragma once

#include <cstdint>

namespace platform {

class Gauge {
 public:
  int32_t MinValue() const { return min_; }
  int32_t MaxValue() const { return max_; }
  int32_t Progress() const { return progress_; }
  // Below the minimum: EInvalidOperation "Value must be between 1 and
  // 2147483647" (minimum + 1 and the largest value). A progress above the new
  // maximum is lowered to it.
  void SetMaxValue(int32_t value);
  // Clamped into [minimum, maximum].
  void SetProgress(int32_t value);
  // 0 when maximum equals minimum, else trunc(100 * (P - min) / (M - min)).
  int32_t PercentDone() const;

 private:
  int32_t min_ = 0;
  int32_t max_ = 100;
  int32_t progress_ = 0;
};

}  // namespace platform
