#include "browser/browserwindow/SavePaneWindow.h"

SavePaneWindow::SavePaneWindow()
    : platform::Form("Name of file", wxPoint(324, 179), wxSize(180, 147), platform::Border::Fixed,
                     true) {}
