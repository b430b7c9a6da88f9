// The level commands as one rule: where each command takes each level, and
// what the browser window shows then.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "browser/mainwindow/InterfaceLevels.h"

namespace {

TEST(InterfaceLevelsTest, EachCommandStepsSetsWhatItKnowsAndClamps) {
  using C = LevelCommand;
  using Controls = LevelViews::HeaderControls;
  const LevelViews row{true, false, std::nullopt}, header{false, true, std::nullopt},
      strip{false, false, std::nullopt};
  const auto with = [](LevelViews views, Controls controls) {
    views.header_controls = controls;
    return views;
  };
  const struct {
    int32_t level;
    LevelCommand command;
    int32_t after;
    std::optional<LevelViews> views;
  } rows[] = {
      {2, C::kDownFromMainMenu, 1, row},
      {1, C::kDownFromMainMenu, 0, strip},
      {0, C::kDownFromMainMenu, 0, strip},
      {0, C::kUpFromMainMenu, 1, row},
      {1, C::kUpFromMainMenu, 2, header},
      {2, C::kUpFromMainMenu, 2, header},
      {2, C::kDownFromPopup, 1, with(row, {false, true})},
      {1, C::kDownFromPopup, 0, with(strip, {false, true})},
      {0, C::kUpFromPopup, 1, with(row, {false, true})},
      {1, C::kUpFromPopup, 2, with(header, {true, true})},
      // A level from a settings file outside 0..2: stepped and clamped, with
      // nothing changed on the screen.
      {9, C::kDownFromMainMenu, 1, std::nullopt},
      {9, C::kUpFromMainMenu, 2, std::nullopt},
      {3, C::kDownFromPopup, 1, std::nullopt},
      {-1, C::kDownFromMainMenu, -1, std::nullopt},
      {-1, C::kUpFromPopup, 0, std::nullopt},
      {-2, C::kUpFromMainMenu, -1, std::nullopt},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE("level " + std::to_string(r.level) + ", command " +
                 std::to_string(static_cast<int>(r.command)));
    const LevelStep step = StepLevel(r.level, r.command);
    EXPECT_EQ(step.level, r.after);
    EXPECT_EQ(step.views, r.views);
  }
  for (int32_t level : {0, 1, 2}) {
    SCOPED_TRACE(level);
    const LevelViews shown = ViewsOfLevel(level);
    EXPECT_EQ(shown.row, level == 1);
    EXPECT_EQ(shown.header, level == 2);
    EXPECT_EQ(shown.header_controls, (Controls{level == 2, level == 2}));
  }
}

}  // namespace
