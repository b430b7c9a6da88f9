// Which match the find row counts as current, and what its counter reads,
// through sequences of searches, counts and steps.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "browser/browserwindow/FindPosition.h"

namespace {

// Plays scripted events through the find position functions alone, with no window or engine. An
// event is either a step, which goes to StepFind, or a count, which goes to CountFind. Both take
// the position so far and return the next one, so that value is the only state carried along, and
// the order of the events decides the outcome. FindCounterText then turns the last position into
// the text compared, and CanStepFind is asked separately whether a position allows stepping.
struct Count {
  // Zero and below both read "Not found". With more set, this is a lower bound, shown with a plus
  // sign.
  int total;
  bool more = false;  // the count stopped at total
};
using Event = std::variant<FindStep, Count>;

// A step moves at once by the last total, and the next count may revise where it landed: with 3
// matches, three Nexts read "1 of 3", but a count of 41 after them gives "4 of 41". When counting
// stopped at 2, match 3 still gets its number, while a further Next to match 4 leaves just "2+
// matches".
TEST(FindPositionTest, TheCounterFollowsEachSequenceOfSearchesCountsAndSteps) {
  using enum FindStep;
  const struct {
    const char* name;
    // Applied from left to right; a First with no Count after it is a search whose count has not
    // arrived.
    std::vector<Event> events;
    // The text after the last event; what the counter reads in between is not checked.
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
      {"a later count of none", {First, First, Count{5}, Count{0}}, "Not found"},
      {"a later count after none", {First, First, Count{0}, Count{2}}, "1 of 2"},
      {"a negative count is none", {First, Count{-1}}, "Not found"},
      // Each step is counted again: the page may have changed since.
      {"a step's count that grew", {First, Count{3}, Next, Count{41}}, "2 of 41"},
      {"past the last of a page that grew: on, not back to the first",
       {First, Count{3}, Next, Next, Next, Count{41}},
       "4 of 41"},
      {"back past the first of a page that grew: its new last",
       {First, Count{3}, Previous, Count{41}},
       "41 of 41"},
      {"a step's count that shrank below it wraps",
       {First, Count{5}, Next, Next, Next, Count{2}},
       "1 of 2"},
      {"a step's count of none", {First, Count{3}, Next, Count{0}}, "Not found"},
      {"a step's count the same as before",
       {First, Count{3}, Next, Count{3}, Next, Count{3}},
       "3 of 3"},
      {"two steps before their counts",
       {First, Count{3}, Next, Next, Count{3}, Count{3}},
       "3 of 3"},
      // A count that stopped at its limit: the page holds more.
      {"more than the count", {First, Count{1000, true}}, "1 of 1000+"},
      {"next through a count that stopped", {First, Count{1000, true}, Next, Next}, "3 of 1000+"},
      {"just past where the count stopped",
       {First, Count{2, true}, Next, Count{2, true}, Next, Count{2, true}},
       "3 of 2+"},
      {"further on, which one is not known",
       {First, Count{2, true}, Next, Next, Count{2, true}, Next, Count{2, true}},
       "2+ matches"},
      {"back past the first: which one is not known",
       {First, Count{1000, true}, Previous},
       "1000+ matches"},
      {"not known stays so", {First, Count{1000, true}, Previous, Previous, Next}, "1000+ matches"},
      {"a step's count finds fewer than the limit",
       {First, Count{1000, true}, Previous, Count{7}},
       "7 of 7"},
      {"a new search after one not known",
       {First, Count{9, true}, Previous, First, Count{4}},
       "1 of 4"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Made afresh for each row, so no row depends on the one before it.
    FindPosition position;
    for (const Event& event : row.events) {
      // get_if gives null when the event holds a Count, which is what lets the else branch call
      // std::get without a check.
      if (const auto* step = std::get_if<FindStep>(&event)) {
        position = StepFind(position, *step);
      } else {
        const Count& count = std::get<Count>(event);
        position = CountFind(position, count.total, count.more);
      }
    }
    EXPECT_EQ(FindCounterText(position), row.counter);
  }
}

TEST(FindPositionTest, OnlyACountedSearchWithMatchesCanStep) {
  EXPECT_FALSE(CanStepFind(FindPosition{}));
  EXPECT_FALSE(CanStepFind(CountFind(FindPosition{}, 0, false)));
  EXPECT_TRUE(CanStepFind(CountFind(FindPosition{}, 2, false)));
  // Previous from the first of 2+ matches loses the number but must stay distinct from having no
  // matches, which cannot step.
  EXPECT_TRUE(CanStepFind(StepFind(CountFind(FindPosition{}, 2, true), FindStep::Previous)))
      << "the engine still steps when which match is current is not known";
}

}  // namespace
