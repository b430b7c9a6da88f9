// On Linux the engine's code (the WebKitGTK view and everything that calls
// WebKit) is a module of its own, carried inside the program file and loaded
// on a second thread once the windows are made, while the main window is
// drawn: the window does not wait for WebKit's libraries to be mapped and
// relocated. The program's calls to
// the engine (WebKitBrowserControl.h) reach the module through these entry
// points once it is loaded; the tests link the engine's code directly.
#pragma once

#include <memory>
#include <string>

#include "browser/browserwindow/WebBrowserControl.h"

struct EngineEntryPoints {
  std::unique_ptr<WebBrowserControl> (*create_control)(wxWindow* parent);
  const std::string& (*sandbox_problem)();
};

// The module's one exported symbol.
#define KELVORANT_ENGINE_ENTRY_POINTS "KelvorantEngineEntryPoints"
extern "C" const EngineEntryPoints* KelvorantEngineEntryPoints();

// Starts loading the module on a thread of its own unless that has begun;
// the first call to the engine waits for it. A module that cannot be loaded
// makes each such call throw, saying why.
void StartLoadingEngine();
// Whether a call to the engine would not wait for the loading any more.
bool EngineLoaded();
