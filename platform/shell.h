// The desktop's "open" verb: a file or an address opened with the application
// registered for its type. One seam, so tests record the request instead of
// starting one.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Opens a program file name ("Readme!.txt") with the default application.
// Nothing is reported when the file is missing or nothing can open it.
void ShellOpen(const std::string& file_name);

// Opens an address the web engine does not show itself ("mailto:...") with
// the desktop's handler for its scheme. Nothing is reported when none exists.
void ShellOpenAddress(const std::string& address);

// Receives the absolute path of a file, or the address, instead of the desktop.
using ShellSink = std::function<void(const std::string& target)>;
ShellSink SetShellSink(ShellSink sink);

}  // namespace platform
