/*
 * Maps pane text to a trigger and a trigger to its caption, keeping no state between calls.
 */
#include "browser/tools/TimeTriggers.h"

TimeTrigger TriggerFor(const std::string& pane_text) {
  if (pane_text == "Brisket") return TimeTrigger::HiddenPicture;
  if (pane_text == "lemon tree sway") return TimeTrigger::Development;
  return TimeTrigger::None;
}

const char* TriggerCaption(TimeTrigger trigger) {
  // Without a default label, compilers can warn about an unhandled trigger.
  switch (trigger) {
    case TimeTrigger::HiddenPicture:
      return ":o]";
    case TimeTrigger::Development:
      return "Open form11";
    case TimeTrigger::None:
      break;
  }
  return nullptr;
}
