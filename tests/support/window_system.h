// The toolkit the program runs on, for the test main and the benchmarks that
// drive windows: its application object started on the display, an active
// event loop around the work, and the toolkit ended afterwards.
#pragma once

#include <functional>

// Runs body and returns what it returns; 1, said on standard error, when the
// window system cannot start (no display).
int RunWithWindowSystem(int argc, char** argv, const std::function<int()>& body);
