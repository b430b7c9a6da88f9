#include "browser/net/SourceFetcherWindow.h"

SourceFetcherWindow::SourceFetcherWindow()
    : platform::Form("Get source code of webpage", platform::kDefaultPlace, wxSize(474, 70),
                     platform::Border::Fixed, true) {}
