// The program's factory for the real engine's web control.
#include <wx/app.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "browser/Program.h"
#include "browser/browserwindow/EngineFolders.h"
#include "browser/browserwindow/EngineSandbox.h"
#include "browser/browserwindow/EngineStorage.h"
#include "browser/browserwindow/WebKitBrowserControl.h"
#include "browser/core/DevelopmentWindow.h"
#include "platform/ansi.h"
#include "platform/dialogs.h"
#include "platform/userfolders.h"

namespace {

// Run as root, the engine's sandbox still runs (its namespaces and system
// call filter are worth having), but a page's process keeps all of root's
// capabilities in the machine's own user namespace: the engine gives no way
// to hand it an ordinary user, so pages are not confined and the user is told.
bool RunsAsRoot() {
#ifdef _WIN32
  return false;
#else
  return geteuid() == 0;
#endif
}

constexpr char kRootLogLine[] =
    "Web pages are not confined: the program runs as root, and a page's process keeps root's "
    "rights";
constexpr char kRootNotice[] =
    "Web pages are not confined while the browser runs as root: a page that takes over its "
    "process has all of root's rights. Run the browser as an ordinary user.";

// Whether the notice is yet to be shown in this installation; marks it shown.
bool FirstRootNotice() {
  const std::filesystem::path mark = RootNoticeMarkIn(EngineDataFolder());
  std::error_code error;
  if (std::filesystem::exists(mark, error)) return false;
  if (platform::MakePrivateFolder(mark.parent_path())) std::ofstream{mark};
  return true;
}

}  // namespace

std::unique_ptr<WebBrowserControl> CreateEngineBrowserControl(wxWindow* parent) {
  auto control = CreateWebKitBrowserControl(parent);
  std::vector<std::string> log_lines;
  if (!EngineSandboxProblem().empty()) {
    log_lines.push_back("Web pages run without the engine's sandbox: " + EngineSandboxProblem());
  }
  bool notice = false;
  if (RunsAsRoot()) {
    log_lines.push_back(kRootLogLine);
    notice = FirstRootNotice();
  }
  // Said once per run: what pages store that cannot be kept on disk. Paths
  // are the system's UTF-8; the program's texts are 1252.
  std::vector<std::string> storage_notes = EngineStorageNotes();
  for (std::string& note : storage_notes) note = platform::Utf8ToAnsi(note);
  log_lines.insert(log_lines.end(), storage_notes.begin(), storage_notes.end());
  if (log_lines.empty()) return control;
  // The control may be made before the development window is.
  wxTheApp->CallAfter([log_lines, notice, storage_notes] {
    if (windows.development) {
      for (const std::string& line : log_lines) windows.development->AddLogLine(line);
    }
    if (notice) platform::ShowMessage(kRootNotice);
    if (!storage_notes.empty()) {
      std::string message;
      for (const std::string& note : storage_notes) message += (message.empty() ? "" : "\r") + note;
      platform::ShowMessage(message);
    }
  });
  return control;
}
