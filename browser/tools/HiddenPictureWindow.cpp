#include "browser/tools/HiddenPictureWindow.h"

HiddenPictureWindow::HiddenPictureWindow()
    : platform::Form("", wxPoint(425, 171), wxSize(141, 268), platform::Border::None, true) {}
