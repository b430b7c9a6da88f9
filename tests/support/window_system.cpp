/*
 * Starts wxWidgets by hand and makes an event loop active without running it, so that body can
 * dispatch events itself.
 */
#include "support/window_system.h"

#include <wx/evtloop.h>
#include <wx/init.h>

#include <cstdio>

#include "platform/application.h"

int RunWithWindowSystem(int argc, char** argv, const std::function<int()>& body) {
  wxApp::SetInstance(new platform::Application());
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "cannot start the window system (is there a display?)\n");
    return 1;
  }
  int result = 0;
  {
    wxGUIEventLoop loop;
    // The inner block ends the activation and the loop before the toolkit is cleaned up.
    wxEventLoopActivator activate(&loop);
    result = body();
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
