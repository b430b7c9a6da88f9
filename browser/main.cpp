// Kelvorant b16: the program block. No command line, no environment: all state
// lives in files of the current directory, the installation folder.
#include <wx/app.h>

#include "browser/Program.h"
#include "platform/application.h"

class KelvorantApplication : public platform::Application {
 public:
  bool OnInit() override {
    if (!platform::Application::OnInit()) return false;
    StartProgram(CreateEngineBrowserControl);
    return true;
  }
  int OnExit() override { return 0; }
};

wxIMPLEMENT_APP(KelvorantApplication);
