// The desktop's "open" verb: a file opened with the application registered
// for its type. One seam, so tests record the request instead of starting one.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Opens a program file name ("Readme!.txt") with the default application.
// Nothing is reported when the file is missing or nothing can open it.
void ShellOpen(const std::string& file_name);

using ShellSink = std::function<void(const std::string& resolved_path)>;
ShellSink SetShellSink(ShellSink sink);

}  // namespace platform
