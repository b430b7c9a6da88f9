// The time window's two hidden triggers: the whole text of the browser
// window's page-source pane, compared byte for byte (letter case counts,
// nothing trimmed), picks what the window's button caption becomes on show
// and what the button opens after it has hidden the window.
#pragma once

#include <string>

enum class TimeTrigger {
  None,           // the button only hides the window
  HiddenPicture,  // "Brisket": caption ":o]", opens the hidden picture window
  Development,    // "lemon tree sway": caption "Open form11", opens the development window
};

TimeTrigger TriggerFor(const std::string& pane_text);

// The button caption a matched trigger sets on show; nullptr for None, which
// leaves the caption as it was.
const char* TriggerCaption(TimeTrigger trigger);
