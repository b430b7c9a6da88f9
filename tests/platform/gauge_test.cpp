/*
 * Checks the arithmetic and limits of a gauge that keeps a maximum and a progress and derives a
 * whole percentage from them. Progress is held between zero and the maximum, both when it is set
 * and when the maximum drops below it. A negative maximum throws and leaves both values alone.
 * Every case builds its own gauge, so none depends on another.
 */
#include "platform/gauge.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/errors.h"

namespace platform {
namespace {

constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();

// set_progress is what goes in; progress is what must be read back after clamping.
struct GaugeCase {
  int32_t max;
  int32_t set_progress;
  int32_t progress;
  int32_t percent;
};

TEST(GaugeTest, ClampsProgressAndComputesPercent) {
  const GaugeCase cases[] = {
      {100, 0, 0, 0},
      {100, 50, 50, 50},
      {100, 100, 100, 100},
      {0, 0, 0, 0},  // an empty range is 0%, not a division by zero
      {200, 300, 200, 100},
      {1000, -1, 0, 0},
      {2048, 512, 512, 25},
      {3, 2, 2, 66},  // cut toward zero, not rounded to 67
      // 100 * progress would overflow 32-bit arithmetic here.
      {kLargest, kLargest - 1, kLargest - 1, 99},
      {kLargest, kLargest / 2, kLargest / 2, 49},
  };
  for (const GaugeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "max " << c.max << ", progress " << c.set_progress);
    Gauge gauge;
    // The maximum goes first because progress is clamped against the current one: with the initial
    // 100 still in force, 512 of 2048 would be cut to 100.
    gauge.SetMaxValue(c.max);
    gauge.SetProgress(c.set_progress);
    EXPECT_EQ(gauge.MaxValue(), c.max);
    EXPECT_EQ(gauge.Progress(), c.progress);
    EXPECT_EQ(gauge.PercentDone(), c.percent);
  }
}

TEST(GaugeTest, StartsEmptyOutOfHundred) {
  Gauge gauge;
  EXPECT_EQ(gauge.MinValue(), 0);
  EXPECT_EQ(gauge.MaxValue(), 100);
  EXPECT_EQ(gauge.Progress(), 0);
  EXPECT_EQ(gauge.PercentDone(), 0);
}

TEST(GaugeTest, MaximumBelowMinimumIsRefusedAndChangesNothing) {
  Gauge gauge;
  // Values unlike the initial 100 and 0, so a refusal that reset the gauge would be noticed.
  gauge.SetMaxValue(500);
  gauge.SetProgress(40);
  try {
    gauge.SetMaxValue(-1);
    FAIL() << "a negative maximum was accepted";
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "Value must be between 1 and 2147483647");
  }
  EXPECT_EQ(gauge.MaxValue(), 500);
  EXPECT_EQ(gauge.Progress(), 40);
  EXPECT_THROW(gauge.SetMaxValue(std::numeric_limits<int32_t>::min()), EInvalidOperation);
}

TEST(GaugeTest, LoweringTheMaximumLowersProgressAboveIt) {
  Gauge gauge;
  gauge.SetMaxValue(1000);
  gauge.SetProgress(800);
  // 800 no longer fits and becomes 600, which is 100% of the new range.
  gauge.SetMaxValue(600);
  EXPECT_EQ(gauge.Progress(), 600);
  EXPECT_EQ(gauge.PercentDone(), 100);

  // Progress already under the new maximum stays where it is.
  gauge.SetProgress(100);
  // 100 fits under 400 and stays, but its share rises from 16% to 25%.
  gauge.SetMaxValue(400);
  EXPECT_EQ(gauge.Progress(), 100);
  EXPECT_EQ(gauge.PercentDone(), 25);
}

}  // namespace
}  // namespace platform
