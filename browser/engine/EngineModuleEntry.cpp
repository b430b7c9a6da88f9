// The engine module's entry points.
#include "browser/engine/EngineModule.h"
#include "browser/engine/WebKitBrowserControl.h"

// C linkage and default visibility let the loader find this by its plain name; the static table
// outlives the call.
extern "C" __attribute__((visibility("default"))) const EngineEntryPoints*
KelvorantEngineEntryPoints() {
  static const EngineEntryPoints entry_points{&CreateWebKitBrowserControl};
  return &entry_points;
}
