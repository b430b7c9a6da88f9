#include "browser/tools/PortraitWindow.h"

PortraitWindow::PortraitWindow()
    : platform::Form("Form8", wxPoint(478, 130), wxSize(189, 172), platform::Border::None, true) {}
