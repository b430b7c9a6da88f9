/*
 * Turns a level command into a new level and the browser window's views, keeping no state: the
 * caller stores the one and shows the other.
 */
#include "browser/mainwindow/InterfaceLevels.h"

#include <algorithm>

LevelStep StepLevel(int32_t level, LevelCommand command) {
  const bool down =
      command == LevelCommand::kDownFromMainMenu || command == LevelCommand::kDownFromPopup;
  const bool popup =
      command == LevelCommand::kDownFromPopup || command == LevelCommand::kUpFromPopup;
  if (down && level > 0) --level;
  if (!down && level < 2) ++level;
  LevelStep step;
  const bool known = down ? level == 0 || level == 1 : level == 1 || level == 2;
  if (known) {
    LevelViews views{level == 1, level == 2, std::nullopt};
    // The popup keeps the refresh button on at level 1 too, unlike ViewsOfLevel.
    if (popup) views.header_controls = LevelViews::HeaderControls{level == 2, true};
    step.views = views;
  }
  // A level of 3 stepped down is 2, which a down command does not know: no views are set, and the
  // level becomes 1 here.
  step.level = std::min(level, down ? 1 : 2);
  return step;
}

LevelViews ViewsOfLevel(int32_t level) {
  return {level == 1, level == 2, LevelViews::HeaderControls{level == 2, level == 2}};
}
