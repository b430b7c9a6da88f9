/*
 * Checks three pieces of core logic with tables of input and expected output: the surf time text
 * built up tick by tick, a stored 32-bit counter at the end of its range, and the message shown
 * for an error text. The rows start from fresh values, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "browser/core/BrowserState.h"
#include "browser/core/ErrorReport.h"
#include "browser/core/SurfClock.h"

namespace {

TEST(SurfClockTest, TicksRollOverIntoMinutesAndHours) {
  const struct {
    int ticks;
    const char* text;
  } rows[] = {
      {1, "0 tim. 0 min. 1 sec."},      {59, "0 tim. 0 min. 59 sec."},
      {60, "0 tim. 1 min. 0 sec."},     {61, "0 tim. 1 min. 1 sec."},
      {3599, "0 tim. 59 min. 59 sec."}, {3600, "1 tim. 0 min. 0 sec."},
      {90061, "25 tim. 1 min. 1 sec."},
  };
  for (const auto& row : rows) {
    BrowserState state;
    // One tick is one second; 90061 = 25 * 3600 + 60 + 1, so the hours run past 24 and no days
    // appear.
    for (int i = 0; i < row.ticks; ++i) SurfClockTick(state);
    EXPECT_EQ(state.surf_time_text, row.text) << row.ticks << " ticks";
  }
}

TEST(CounterTest, CountsWrapAroundAtTheEndOfTheStoredRange) {
  const struct {
    // The lowest int32_t is written as -2147483647 - 1 because 2147483648 does not fit an int
    // literal.
    int32_t before, after;
  } rows[] = {{0, 1}, {-1, 0}, {2147483646, 2147483647}, {2147483647, -2147483647 - 1}};
  for (const auto& row : rows) {
    int32_t counter = row.before;
    CountOne(counter);
    EXPECT_EQ(counter, row.after) << row.before;
  }
}

TEST(ErrorReportTest, OnlyTheExactRefusalTextGetsTheShortMessage) {
  EXPECT_EQ(ErrorMessageFor("Odefinierat fel"), "No webpage to go to!");
  // The first 24 characters are the long message's opening sentence; a lower-case first letter is
  // enough to get it.
  EXPECT_EQ(ErrorMessageFor("odefinierat fel").substr(0, 24), "An exeption was raised!.");
  EXPECT_EQ(ErrorMessageFor("Odefinierat fel "),
            "An exeption was raised!.\rCheck if all the files are in the rigth place and how the "
            "executable is behaving.\r\r/Varek Quadrel\r\rException = Odefinierat fel ");
}

}  // namespace
