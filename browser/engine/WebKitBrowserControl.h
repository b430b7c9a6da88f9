// WebBrowserControl on the web engine: a WebKitGTK web view of our own, in a
// web context the program configures (sandbox, memory limits, certificate
// policy).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "browser/browserwindow/WebBrowserControl.h"

std::unique_ptr<WebBrowserControl> CreateWebKitBrowserControl(wxWindow* parent);

// The address handed to the engine for a typed text, or empty when the engine
// must refuse it: a text without a scheme gets "http://" in front, as users of
// a browser expect when they type "example.org".
std::wstring EngineAddressFor(const std::wstring& typed);

// Where a downloaded file goes: the Downloads folder in the user's home,
// under the server's name for it reduced to a plain file name, never over an
// existing file ("name (1).ext" and so on).
std::filesystem::path DownloadFolder();
std::filesystem::path DownloadPathFor(const std::string& suggested_name);

// The memory a page's process may use, in megabytes: half the machine's
// memory, at most 3072. The engine starts giving memory back at a third of it
// and ends the process (reported like any ended web process) when it reaches
// the whole. Checked every second.
unsigned DefaultWebProcessMemoryLimit();
// Changes the limit for web views created from now on in this process, before
// the first one is created (the engine reads it once).
void SetWebProcessMemoryLimit(unsigned megabytes);
