// The program's factory for the real engine's web control.
#include <wx/app.h>

#include "browser/Program.h"
#include "browser/browserwindow/WebKitBrowserControl.h"
#include "browser/core/DevelopmentWindow.h"

std::unique_ptr<WebBrowserControl> CreateEngineBrowserControl(wxWindow* parent) {
  auto control = CreateWebKitBrowserControl(parent);
  if (!EngineSandboxProblem().empty()) {
    // The control may be made before the development window is.
    wxTheApp->CallAfter([] {
      if (windows.development) {
        windows.development->AddLogLine("Web pages run without the engine's sandbox: " +
                                        EngineSandboxProblem());
      }
    });
  }
  return control;
}
