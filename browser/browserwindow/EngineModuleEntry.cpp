// The engine module's entry points.
#include "browser/browserwindow/EngineModule.h"
#include "browser/browserwindow/WebKitBrowserControl.h"

// Gives the program a static table holding the function that creates the web control; the caller
// must not free it.
extern "C" __attribute__((visibility("default"))) const EngineEntryPoints*
KelvorantEngineEntryPoints() {
  static const EngineEntryPoints entry_points{&CreateWebKitBrowserControl};
  return &entry_points;
}
