#include "platform/shell.h"

#include <wx/log.h>
#include <wx/mimetype.h>
#include <wx/utils.h>

#include <filesystem>

#include "platform/ansi.h"
#include "platform/winpath.h"

namespace platform {
namespace {
ShellSink& Sink() {
  static ShellSink sink;
  return sink;
}
}  // namespace

void ShellOpen(const std::string& file_name) {
  const std::filesystem::path path = ResolveFileName(file_name);
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return;
  const std::string absolute = std::filesystem::absolute(path, error).string();
  if (Sink()) {
    Sink()(absolute);
    return;
  }
  wxLogNull quiet;  // the result is not examined
  wxLaunchDefaultApplication(wxString::FromUTF8(absolute));
}

void ShellOpenAddress(const std::string& address) {
  if (Sink()) {
    Sink()(address);
    return;
  }
  wxLogNull quiet;  // the result is not examined
  // The browser launcher hands an address with a scheme to the desktop's
  // handler for that scheme (GTK: gtk_show_uri), as one argument.
  wxLaunchDefaultBrowser(ToWx(address), wxBROWSER_NOBUSYCURSOR);
}

ShellSink SetShellSink(ShellSink sink) {
  ShellSink previous = std::move(Sink());
  Sink() = std::move(sink);
  return previous;
}

}  // namespace platform
