// Folders of the user's own that the desktop names: where programs keep
// their caches, where documents go. The program's state stays in its
// installation folder; only what can be thrown away goes to the cache.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The user's cache folder from the variables that name it: $XDG_CACHE_HOME
// when it is an absolute path (the XDG rule: a relative one is ignored), else
// ".cache" in the home folder.
std::filesystem::path UserCacheFolderFor(const std::string& xdg_cache_home,
                                         const std::string& home);
// The same for this process's environment.
std::filesystem::path UserCacheFolder();

// The user's documents folder: the desktop's (XDG_DOCUMENTS_DIR of its user
// folders) while it is a folder, else the home folder.
std::filesystem::path UserDocumentsFolderFor(const std::string& documents, const std::string& home);
// The same for this process's desktop and environment.
std::filesystem::path UserDocumentsFolder();

// Makes folder and any missing folder above it, each new one for the user
// alone (rights 0700 on Linux); a folder that exists keeps its rights.
// Whether folder is there afterwards.
bool MakePrivateFolder(const std::filesystem::path& folder);

// Makes folder as MakePrivateFolder does and says why it cannot hold files,
// or empty when it can: "<folder or one above it> is a file, not a folder",
// "cannot enter <folder>: <reason>", "cannot write into <folder>: <reason>",
// "cannot make <folder>: <reason>".
std::string PrivateFolderProblem(const std::filesystem::path& folder);

// The program's cache under the user's cache folder ("kelvorant") is checked
// once, before the toolkit starts: the toolkit and the engine's sandbox read
// where the user's cache folder is then, and a sandbox asked to take in a
// folder below a file or one it cannot enter does not start. A cache folder
// that cannot be used is replaced for this run by a temporary folder of the
// user's alone, named by XDG_CACHE_HOME from then on and removed when the
// program ends. Returns why the user's cache folder could not be used, empty
// when it serves.
std::string ReplaceUnusableCacheFolder(const std::string& program_folder);
// The answer ReplaceUnusableCacheFolder gave (empty before it ran).
const std::string& CacheFolderProblem();

}  // namespace platform
