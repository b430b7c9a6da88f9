// Kelvorant b16: the program block. All its state lives in files of the
// current directory, the installation folder. Its command line is one
// address at most, which it goes to once the main window is shown
// (CommandLine.h); anything else is refused before the toolkit starts.
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <string>
#include <vector>

#include "browser/CommandLine.h"
#include "browser/Program.h"
#include "browser/core/SessionBus.h"
#include "browser/engine/EngineCompositing.h"
#include "browser/engine/EngineFolders.h"
#include "browser/engine/EngineSandbox.h"
#include "platform/application.h"
#include "platform/startfolder.h"
#include "platform/userfolders.h"

namespace {
std::string start_address;  // from the command line; empty: start as ever
}  // namespace

class KelvorantApplication : public platform::Application {
 public:
  bool Initialize(int& argc, wxChar** argv) override {
    // The environment is settled before any thread starts (SettleProgramGL).
    KeepOffSessionBusAutoStart();  // before the toolkit looks for a bus
    ChooseEngineCompositing();     // before the engine reads it
    HideGLFromProgram();           // after it, and before the toolkit
    // Before the toolkit, and the engine's sandbox, read where it is.
    platform::ReplaceUnusableCacheFolder(kEngineCacheName);
    if (!platform::Application::Initialize(argc, argv)) return false;
    SettleProgramGL();
    return true;
  }
  bool OnInit() override {
    if (!platform::Application::OnInit()) return false;
    // Bubblewrap runs while the windows are made: its answer is there when
    // the engine's context is made.
    StartSandboxCheck();
    // What the start has to say comes before any window, so the user's first
    // keys go to the main window; the notices' marks and folders live in the
    // folder the program was started in.
    platform::RememberStartFolder();
    ShowStartNotices();
    // The main window shows without waiting for the engine, whose code (and
    // WebKit's libraries) loads once the window has drawn.
    program_.Start(program_.EngineAfterMainWindowDrawn([this](wxWindow* parent) {
      return CreateEngineBrowserControl(parent, program_.Log());
    }),
                   start_address);
    return true;
  }
  int OnExit() override { return 0; }

 private:
  Program program_;  // the windows and the session's state
};

wxIMPLEMENT_APP_NO_MAIN(KelvorantApplication);

int main(int argc, char** argv) {
  const StartRequest request = DecideStart(std::vector<std::string>(argv + 1, argv + argc));
  if (request.kind == StartRequest::Kind::Refuse) {
    std::fprintf(stderr, "%s\n", request.refusal.c_str());
    return kRefusedStartExitCode;
  }
  start_address = request.address;
  // The toolkit sees the program's name alone: the address is ours.
  int toolkit_argc = 1;
  return wxEntry(toolkit_argc, argv);
}
