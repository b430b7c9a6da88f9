// Folder creation and file copying as the installer relies on them, one call
// each. Names are program file names resolved through winpath, so "path\imgs"
// is the folder imgs inside path.
#pragma once

#include <string>

namespace platform {

// What these operations make gets at most these rights, less what the
// process's umask takes away: folders rwxr-xr-x, files rw-r--r--, programs
// rwxr-xr-x. So a umask of 000 still gives no other user a folder to plant
// files in, and a user whose umask is 077 gets files no one else can read.

// Creates one folder, at most rwx------ when owner_only (a user's private
// folder); the folder above it must exist. Fails with EInOutError:
// "Invalid filename" when a folder above is missing (or the name is empty or
// too long), "I/O error 183" when something of that name exists already,
// "File access denied" when the folder above refuses, and so on (see
// InOutCodeFromErrno).
void CreateOneFolder(const std::string& name, bool owner_only = false);

// Copies a file byte for byte and reports whether it worked; it raises
// nothing. (Not named CopyFile, which the Windows headers define as a macro.) With fail_if_exists
// an existing target is left alone and the copy fails; else it is replaced. A symbolic link at the
// target's name is never followed: the copy fails. A copy that fails part way removes what it
// wrote, so the target is either whole or missing.
bool CopyFileBytes(const std::string& source, const std::string& target, bool fail_if_exists,
                   bool program = false);

// Creates a file that does not exist yet, writes the bytes and closes it.
// Anything already at the name, a symbolic link too (which is never
// followed), fails with "I/O error 183"; every other failure of the create,
// the write ("Disk full", ...) or the close raises EInOutError as well. What
// was written before a failure stays.
void WriteNewFile(const std::string& name, const std::string& bytes);

}  // namespace platform
