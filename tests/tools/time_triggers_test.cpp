/*
 * Checks the two steps of the time triggers: TriggerFor turns a pane's text into a trigger, and
 * TriggerCaption turns a trigger into a caption or a null pointer.
 */
#include <gtest/gtest.h>

#include "browser/tools/TimeTriggers.h"

namespace {

// The string built with length 8 keeps its trailing NUL, so "Brisket" plus one zero byte must
// count as different text.
TEST(TimeTriggersTest, OnlyTheWholeTextByteForByteMatches) {
  const struct {
    std::string pane;
    TimeTrigger trigger;
  } rows[] = {
      {"Brisket", TimeTrigger::HiddenPicture},
      {"lemon tree sway", TimeTrigger::Development},
      {"Brisket\r\n", TimeTrigger::None},
      {"brisket", TimeTrigger::None},
      {" Brisket", TimeTrigger::None},
      {"Brisket ", TimeTrigger::None},
      {"Lemon tree sway", TimeTrigger::None},
      {"lemon tree sway\r\n", TimeTrigger::None},
      {"Brisket\r\nlemon tree sway", TimeTrigger::None},
      {std::string("Brisket\0", 8), TimeTrigger::None},
      {"", TimeTrigger::None},
  };
  for (const auto& row : rows) {
    // PrintToString escapes line ends, so a failing row can be told from its near twins.
    SCOPED_TRACE(testing::PrintToString(row.pane));
    EXPECT_EQ(TriggerFor(row.pane), row.trigger);
  }
}

TEST(TimeTriggersTest, EachTriggerNamesItsCaptionAndNoneLeavesItAlone) {
  EXPECT_STREQ(TriggerCaption(TimeTrigger::HiddenPicture), ":o]");
  EXPECT_STREQ(TriggerCaption(TimeTrigger::Development), "Open form11");
  EXPECT_EQ(TriggerCaption(TimeTrigger::None), nullptr);
}

}  // namespace
