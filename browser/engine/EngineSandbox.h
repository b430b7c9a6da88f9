// Whether pages can run in the engine's sandbox on this machine. The answer
// comes from running bubblewrap once (tens of milliseconds, more on a busy
// machine), so it is found on a thread of its own, started with the program,
// while the windows are made and the engine loads on the window thread. That thread uses the C
// library alone (posix_spawn, a pipe, waitpid): it opens no library and makes no GLib call, so it
// cannot wait on a lock the toolkit holds, and bubblewrap gets no environment, so it reads none.
#pragma once

#include <string>

// Why a page's process cannot run in the engine's sandbox, or empty when it
// can. The sandbox needs bubblewrap and the D-Bus proxy at the paths the
// engine was built with, and a namespace bubblewrap may create.
std::string SandboxProblem(const std::string& bubblewrap, const std::string& dbus_proxy);

// Starts finding the answer for this machine unless that has begun.
void StartSandboxCheck();
// The answer for this machine: waits for the check StartSandboxCheck began,
// or runs it now. Where memfd_create is refused the engine cannot hand
// bubblewrap its settings, and that is the answer.
const std::string& EngineSandboxProblem();
