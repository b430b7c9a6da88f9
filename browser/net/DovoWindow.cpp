#include "browser/net/DovoWindow.h"

DovoWindow::DovoWindow()
    : platform::Form("dOVO settings", platform::kDefaultPlace, wxSize(280, 261),
                     platform::Border::Fixed, true) {}
