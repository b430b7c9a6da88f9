// Folders of the user's own that the desktop names: where programs keep
// their caches. The program's state stays in its installation folder; only
// what can be thrown away goes here.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The user's cache folder from the variables that name it: on Linux
// $XDG_CACHE_HOME when it is an absolute path (the XDG rule: a relative one
// is ignored), else ".cache" in the home folder; on Windows the local
// application data folder.
std::filesystem::path UserCacheFolderFor(const std::string& xdg_cache_home,
                                         const std::string& home);
// The same for this process's environment.
std::filesystem::path UserCacheFolder();

// Makes folder and any missing folder above it, each new one for the user
// alone (rights 0700 on Linux); a folder that exists keeps its rights.
// Whether folder is there afterwards.
bool MakePrivateFolder(const std::filesystem::path& folder);

}  // namespace platform
