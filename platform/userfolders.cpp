#include "platform/userfolders.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

fs::path UserCacheFolderFor(const std::string& xdg_cache_home, const std::string& home) {
  if (!xdg_cache_home.empty() && xdg_cache_home.front() == '/') return xdg_cache_home;
  return fs::path(home.empty() ? "/" : home) / ".cache";
}

fs::path UserCacheFolder() {
  const auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value != nullptr ? value : "");
  };
  return UserCacheFolderFor(variable("XDG_CACHE_HOME"), variable("HOME"));
}

fs::path UserDocumentsFolderFor(const std::string& documents, const std::string& home) {
  std::error_code error;
  if (!documents.empty() && fs::is_directory(documents, error)) return documents;
  return home.empty() ? fs::path("/") : fs::path(home);
}

fs::path UserDocumentsFolder() {
  // GLib reads the desktop's user folders (user-dirs.dirs) once; without an
  // entry for documents it names none.
  const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
  const char* home = std::getenv("HOME");
  return UserDocumentsFolderFor(documents != nullptr ? documents : "",
                                home != nullptr ? home : g_get_home_dir());
}

bool MakePrivateFolder(const fs::path& folder) {
  std::error_code error;
  if (fs::is_directory(folder, error)) return true;
  const fs::path above = folder.parent_path();
  if (!above.empty() && above != folder && !MakePrivateFolder(above)) return false;
  // Made with its final rights from the start: never readable by others, even
  // for a moment.
  ::mkdir(folder.c_str(), 0700);
  return fs::is_directory(folder, error);
}

namespace {

std::string cache_folder_problem;
fs::path replacement_cache_folder;

void RemoveReplacementCacheFolder() {
  std::error_code error;
  if (!replacement_cache_folder.empty()) fs::remove_all(replacement_cache_folder, error);
}

// A private temporary folder: in the user's runtime folder (the session's own,
// emptied when it ends, should the program not end by itself), else in the
// temporary folder.
fs::path MakeTemporaryCacheFolder() {
  std::vector<std::string> places;
  for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/') places.emplace_back(value);
  }
  places.emplace_back("/tmp");
  for (const std::string& place : places) {
    std::string pattern = (fs::path(place) / "kelvorant-cache-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) return pattern;
  }
  return {};
}

}  // namespace

std::string PrivateFolderProblem(const fs::path& folder) {
  MakePrivateFolder(folder);
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0) {
    const int err = errno;
    // A file where a folder on the way should be: that one is named.
    for (fs::path above = folder.parent_path(); err == ENOTDIR && !above.empty();
         above = above.parent_path()) {
      if (::stat(above.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) return above.string() + " is a file, not a folder";
        break;
      }
      if (above == above.parent_path()) break;
    }
    return "cannot make " + folder.string() + ": " + std::strerror(err);
  }
  if (!S_ISDIR(st.st_mode)) return folder.string() + " is a file, not a folder";
  if (::access(folder.c_str(), X_OK) != 0) {
    return "cannot enter " + folder.string() + ": " + std::strerror(errno);
  }
  if (::access(folder.c_str(), R_OK | W_OK) != 0) {
    return "cannot write into " + folder.string() + ": " + std::strerror(errno);
  }
  return "";
}

std::string ReplaceUnusableCacheFolder(const std::string& program_folder) {
  cache_folder_problem = PrivateFolderProblem(UserCacheFolder() / program_folder);
  if (cache_folder_problem.empty()) return "";
  replacement_cache_folder = MakeTemporaryCacheFolder();
  if (!replacement_cache_folder.empty()) {
    ::setenv("XDG_CACHE_HOME", replacement_cache_folder.c_str(), 1);
    // Also when the program is ended at once (quick_exit).
    std::atexit(RemoveReplacementCacheFolder);
    std::at_quick_exit(RemoveReplacementCacheFolder);
  }
  return cache_folder_problem;
}

const std::string& CacheFolderProblem() { return cache_folder_problem; }

}  // namespace platform
