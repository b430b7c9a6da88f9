// The engine's code (the WebKitGTK view and everything that calls
// WebKit) is a module of its own, carried inside the program file and loaded
// on the window thread once the main window has drawn: the window does not
// wait for WebKit's libraries to be mapped and relocated, and no library is
// opened beside the toolkit on another thread (EngineModuleLoader.cpp says
// why). The program's calls to the engine (WebKitBrowserControl.h) reach the
// module through these entry points; the first call loads it, and a module
// that cannot be loaded makes each call throw, saying why. The tests link the
// engine's code directly.
#pragma once

#include <memory>

#include "browser/browserwindow/WebBrowserControl.h"

struct EngineEntryPoints {
  std::unique_ptr<WebBrowserControl> (*create_control)(wxWindow* parent);
};

// The module's one exported symbol.
#define KELVORANT_ENGINE_ENTRY_POINTS "KelvorantEngineEntryPoints"
extern "C" const EngineEntryPoints* KelvorantEngineEntryPoints();
