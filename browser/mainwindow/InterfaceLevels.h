// The interface levels: 0 the control strip alone, 1 the browser window's
// row of buttons, 2 its header. What each level command does to the level and
// to what the browser window shows, as one rule.
#pragma once

#include <cstdint>
#include <optional>

// What the browser window shows: its row, its header, and (when the command
// sets them) the header's controls and, apart, its refresh button.
struct LevelViews {
  bool row = false;
  bool header = false;
  struct HeaderControls {
    bool controls = false;
    bool refresh = false;
    bool operator==(const HeaderControls&) const = default;
  };
  std::optional<HeaderControls> header_controls;
  bool operator==(const LevelViews&) const = default;
};

enum class LevelCommand { kDownFromMainMenu, kUpFromMainMenu, kDownFromPopup, kUpFromPopup };

struct LevelStep {
  int32_t level = 0;
  // Set when the command knows the level it arrives at; nothing changes on
  // the screen otherwise.
  std::optional<LevelViews> views;
};

// A command steps first, sets the views of the level it arrives at when it
// knows it, and clamps last: a level of 3 to 9 read from the settings file is
// stepped and clamped without any change on the screen. The main menu's
// commands leave the header's controls as they are; the popup's set them.
LevelStep StepLevel(int32_t level, LevelCommand command);

// What the window shows at a level of 0 to 2 as the main window first shows.
LevelViews ViewsOfLevel(int32_t level);
