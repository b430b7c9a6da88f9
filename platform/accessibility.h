// What a screen reader (and a test tool) reads of a control on the desktop's
// accessibility bus. Controls that show their own text (buttons, labels) are
// named by it; the others (text boxes, lists, the page-source pane) are named
// here after what they hold, the way their label or role reads to a user.
#pragma once

#include <string>

class wxWindow;

namespace platform {

// Names a control: its toolkit name (by which tests find it too) and its
// accessible name on the bus. name is 8-bit (Windows-1252) text.
void NameControl(wxWindow* control, const std::string& name);

}  // namespace platform
