// Which match the find row counts as current, and what its counter reads,
// through sequences of searches, counts and steps.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "browser/browserwindow/FindPosition.h"

namespace {

struct Count {
  int total;
};
using Event = std::variant<FindStep, Count>;

TEST(FindPositionTest, TheCounterFollowsEachSequenceOfSearchesCountsAndSteps) {
  using enum FindStep;
  const struct {
    const char* name;
    std::vector<Event> events;
    const char* counter;
  } rows[] = {
      {"before any search", {}, ""},
      {"a search not counted yet", {First}, ""},
      {"no match", {First, Count{0}}, "Not found"},
      {"one match", {First, Count{1}}, "1 of 1"},
      {"one match, next stays", {First, Count{1}, Next, Next}, "1 of 1"},
      {"many", {First, Count{3}}, "1 of 3"},
      {"next", {First, Count{3}, Next}, "2 of 3"},
      {"next past the last wraps to the first", {First, Count{3}, Next, Next, Next}, "1 of 3"},
      {"previous from the first wraps to the last", {First, Count{3}, Previous}, "3 of 3"},
      {"previous after next", {First, Count{3}, Next, Next, Previous}, "2 of 3"},
      {"steps without a match change nothing", {First, Count{0}, Next, Previous}, "Not found"},
      {"steps before the count change nothing", {First, Next, Next, Count{4}}, "1 of 4"},
      {"a new search starts over", {First, Count{3}, Next, First}, ""},
      {"a new search's count starts at the first",
       {First, Count{3}, Next, First, Count{5}},
       "1 of 5"},
      // Typed on: the count of the earlier text comes before the one of the text shown.
      {"a later count keeps the current match", {First, First, Count{5}, Next, Count{4}}, "2 of 4"},
      {"a later, smaller count clamps it", {First, Count{5}, Next, Next, Next, Count{2}}, "2 of 2"},
      {"a later count of none", {First, First, Count{5}, Count{0}}, "Not found"},
      {"a later count after none", {First, First, Count{0}, Count{2}}, "1 of 2"},
      {"a negative count is none", {First, Count{-1}}, "Not found"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    FindPosition position;
    for (const Event& event : row.events) {
      if (const auto* step = std::get_if<FindStep>(&event)) {
        position = StepFind(position, *step);
      } else {
        position = CountFind(position, std::get<Count>(event).total);
      }
    }
    EXPECT_EQ(FindCounterText(position), row.counter);
  }
}

TEST(FindPositionTest, OnlyACountedSearchWithMatchesCanStep) {
  EXPECT_FALSE(CanStepFind(FindPosition{}));
  EXPECT_FALSE(CanStepFind(CountFind(FindPosition{}, 0)));
  EXPECT_TRUE(CanStepFind(CountFind(FindPosition{}, 2)));
}

}  // namespace
