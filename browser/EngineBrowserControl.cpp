// The program's factory for the real engine's web control.
#include <unistd.h>
#include <wx/window.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "browser/Program.h"
#include "browser/core/ZoomLevels.h"
#include "browser/engine/EngineFolders.h"
#include "browser/engine/EngineSandbox.h"
#include "browser/engine/EngineStorage.h"
#include "browser/engine/WebKitBrowserControl.h"
#include "platform/ansi.h"
#include "platform/dialogs.h"
#include "platform/userfolders.h"

namespace {

// Run as root, the engine's sandbox still runs (its namespaces and system
// call filter are worth having), but a page's process keeps all of root's
// capabilities in the machine's own user namespace: the engine gives no way
// to hand it an ordinary user, so pages are not confined and the user is told.
bool RunsAsRoot() { return geteuid() == 0; }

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

// What pages store that cannot be kept on disk this run, a line each. Paths
// are the system's UTF-8; the program's texts are 1252.
std::vector<std::string> StorageNoteLines() {
  std::vector<std::string> lines;
  for (const std::string& note : EngineStorageNotes()) lines.push_back(platform::Utf8ToAnsi(note));
  return lines;
}

}  // namespace

void ShowStartNotices() {
  if (RunsAsRoot() && FirstRootNotice()) platform::ShowMessage(kRootNotice);
  // Said once per run, in one box; the log gets the storage lines once the
  // engine starts, the zoom file's when it is first read.
  std::vector<std::string> lines = StorageNoteLines();
  const std::string zoom_note = ZoomLevelsPlaceNote(EngineDataFolder() / kZoomLevelsFileName);
  if (!zoom_note.empty()) lines.push_back(zoom_note);
  std::string message;
  for (const std::string& line : lines) message += (message.empty() ? "" : "\r") + line;
  if (!message.empty()) platform::ShowMessage(message);
}

std::unique_ptr<WebBrowserControl> CreateEngineBrowserControl(wxWindow* parent, LogSink& log) {
  auto control = CreateWebKitBrowserControl(parent);
  std::vector<std::string> log_lines;
  if (!EngineSandboxProblem().empty()) {
    log_lines.push_back("Web pages run without the engine's sandbox: " + EngineSandboxProblem());
  }
  if (RunsAsRoot()) log_lines.push_back(kRootLogLine);
  for (const std::string& line : StorageNoteLines()) log_lines.push_back(line);
  if (log_lines.empty()) return control;
  // The control may be made before the development window is. A control
  // gone first takes the lines with it.
  control->Window()->CallAfter([&log, log_lines] {
    for (const std::string& line : log_lines) log.AddLogLine(line);
  });
  return control;
}
