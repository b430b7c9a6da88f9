// setup: the installer's program block. It shares nothing with the browser: it
// copies the browser and its files from the data folder beside it (the current
// directory) into the folder the user names.
#include <wx/app.h>

#include "platform/application.h"
#include "setup/SetupWindow.h"

class SetupApplication : public platform::Application {
 public:
  bool OnInit() override {
    if (!platform::Application::OnInit()) return false;
    auto* window = new SetupWindow();
    SetTopWindow(window);
    window->Show();
    return true;
  }
};

wxIMPLEMENT_APP(SetupApplication);
