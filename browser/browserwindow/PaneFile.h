// Saving the page-source pane: a file of any name the user types, relative to
// the current directory, created anew (an existing file of that name is
// replaced without asking) and holding exactly the pane's bytes, nothing added.
#pragma once

#include <string>

// A file that cannot be created (an empty name, a missing folder, a folder of
// that name, no access) raises EFCreateError "Cannot create file <name>" with
// the name as typed; a write or close that fails afterwards raises the
// run-time's I/O error for it ("Disk full", ...).
void WritePaneFile(const std::string& name, const std::string& text);
