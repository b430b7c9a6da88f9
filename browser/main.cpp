// Kelvorant b16: the program block. No command line, no environment: all state
// lives in files of the current directory, the installation folder.
#include <wx/app.h>

#include "browser/Program.h"
#include "browser/browserwindow/DeferredBrowserControl.h"
#include "browser/browserwindow/EngineCompositing.h"
#ifdef __WXGTK__
#include "browser/browserwindow/EngineModule.h"
#endif
#include "browser/core/SessionBus.h"
#include "platform/application.h"

class KelvorantApplication : public platform::Application {
 public:
  bool Initialize(int& argc, wxChar** argv) override {
    KeepOffSessionBusAutoStart();  // before the toolkit looks for a bus
    ChooseEngineCompositing();     // before the engine reads it
    return platform::Application::Initialize(argc, argv);
  }
  bool OnInit() override {
    if (!platform::Application::OnInit()) return false;
#ifdef __WXGTK__
    // The main window shows without waiting for the engine, whose code (and
    // WebKit's libraries) loads while the window is drawn.
    StartProgram(CreateEngineAfterMainWindowDrawn(CreateEngineBrowserControl, EngineLoaded));
    StartLoadingEngine();
#else
    StartProgram(CreateEngineAfterMainWindowDrawn(CreateEngineBrowserControl));
#endif
    return true;
  }
  int OnExit() override { return 0; }
};

wxIMPLEMENT_APP(KelvorantApplication);
