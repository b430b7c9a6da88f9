#include "browser/tools/AboutWindow.h"

AboutWindow::AboutWindow()
    : platform::Form("About Kelvorant Beta 1.6", wxPoint(386, 130), wxSize(354, 164),
                     platform::Border::Fixed, true) {}
