// The package's launcher, <prefix>/bin/kelvorant. The browser keeps all its
// state in files of its installation folder, its current directory, and the
// package's folders are read-only: so each user gets a folder of their own,
// laid out by setup's install procedure the way setup lays out an
// installation (same files, same bytes, same install-path file), without the
// program, which stays in the package. The browser then starts there.
#pragma once

#include <filesystem>
#include <string>

struct PackageFolders {
  std::filesystem::path program;   // <prefix>/lib/kelvorant/Kelvorant b16
  std::filesystem::path data_set;  // <prefix>/share/kelvorant, setup's data/ folder inside
};

// The package's files, found from the launcher's own place <prefix>/bin, so
// the package works wherever it was unpacked.
PackageFolders FindPackageFolders(const std::filesystem::path& launcher);

// The user's folder: $XDG_DATA_HOME/Kelvorant, or $HOME/.local/share/Kelvorant
// when XDG_DATA_HOME is unset, empty or not a full path (the XDG base
// directory rules); empty when neither gives a folder (HOME unset, empty or
// not a full path either). Either may be null.
std::filesystem::path UserFolder(const char* xdg_data_home, const char* home);
// Why UserFolder gave none, from HOME.
std::string NoUserFolderReason(const char* home);

// Lays out the user's folder from the data set, or completes it: the folders
// above it that are missing are made rwx------ (the XDG rules), then setup's
// install procedure for a user's folder makes what is missing and leaves
// what is there. The current directory is the same afterwards. Returns what
// went wrong, empty when the folder is ready: a folder on the way that is a
// file or cannot be entered is named before anything is made, and a layout
// that fails takes away the folders it made.
std::string PrepareUserFolder(const std::filesystem::path& folder,
                              const std::filesystem::path& data_set);
