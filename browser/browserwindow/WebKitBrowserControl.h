// WebBrowserControl on the platform's web view (WebKitGTK on Linux).
#pragma once

#include <memory>

#include "browser/browserwindow/WebBrowserControl.h"

std::unique_ptr<WebBrowserControl> CreateWebKitBrowserControl(wxWindow* parent);

// The address handed to the engine for a typed text, or empty when the engine
// must refuse it: a text without a scheme gets "http://" in front, as users of
// a browser expect when they type "example.org".
std::wstring EngineAddressFor(const std::wstring& typed);
