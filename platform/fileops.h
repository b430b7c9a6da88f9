// Folder creation and file copying as the installer relies on them, one call
// each. Names are program file names resolved through winpath, so "path\imgs"
// is the folder imgs inside path.
#pragma once

#include <string>

namespace platform {

// Creates one folder; the folder above it must exist. Fails with EInOutError:
// "Invalid filename" when a folder above is missing (or the name is empty or
// too long), "I/O error 183" when something of that name exists already,
// "File access denied" when the folder above refuses, and so on (see
// InOutCodeFromErrno).
void CreateOneFolder(const std::string& name);

// Copies a file byte for byte and reports whether it worked; it raises
// nothing. (Not named CopyFile, which the Windows headers define as a macro.) With fail_if_exists
// an existing target is left alone and the copy fails; else it is replaced. The new file gets the
// rights a new file gets, plus execution for a program. A copy that fails part way removes what it
// wrote, so the target is either whole or missing.
bool CopyFileBytes(const std::string& source, const std::string& target, bool fail_if_exists,
                   bool program = false);

}  // namespace platform
