// WebBrowserControl on the web engine: a WebKitGTK web view of our own, in a
// web context the program configures (sandbox, memory limits, certificate
// policy).
#pragma once

#include <memory>
#include <string>

#include "browser/browserwindow/WebBrowserControl.h"

std::unique_ptr<WebBrowserControl> CreateWebKitBrowserControl(wxWindow* parent);
