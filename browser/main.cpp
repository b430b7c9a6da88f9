// Kelvorant b16: the program block. No command line, no environment: all state
// lives in files of the current directory, the installation folder.
#include <wx/app.h>

#include "browser/Program.h"
#include "browser/Windows.h"
#include "browser/browserwindow/WebKitBrowserControl.h"
#include "browser/mainwindow/MainWindow.h"
#include "platform/application.h"

class TKelvorantApplication : public platform::Application {
 public:
  bool OnInit() override {
    if (!platform::Application::OnInit()) return false;
    CreateWindows(CreateWebKitBrowserControl);
    windows.main->Show();
    return true;
  }
  int OnExit() override { return 0; }
};

wxIMPLEMENT_APP(TKelvorantApplication);
