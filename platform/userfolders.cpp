#include "platform/userfolders.h"

#include <cstdlib>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace platform {

namespace fs = std::filesystem;

fs::path UserCacheFolderFor(const std::string& xdg_cache_home, const std::string& home) {
#ifdef _WIN32
  (void)home;
  return fs::path(xdg_cache_home);
#else
  if (!xdg_cache_home.empty() && xdg_cache_home.front() == '/') return xdg_cache_home;
  return fs::path(home.empty() ? "/" : home) / ".cache";
#endif
}

fs::path UserCacheFolder() {
  const auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value != nullptr ? value : "");
  };
#ifdef _WIN32
  return UserCacheFolderFor(variable("LOCALAPPDATA"), {});
#else
  return UserCacheFolderFor(variable("XDG_CACHE_HOME"), variable("HOME"));
#endif
}

bool MakePrivateFolder(const fs::path& folder) {
  std::error_code error;
  if (fs::is_directory(folder, error)) return true;
  const fs::path above = folder.parent_path();
  if (!above.empty() && above != folder && !MakePrivateFolder(above)) return false;
#ifdef _WIN32
  fs::create_directory(folder, error);
#else
  // Made with its final rights from the start: never readable by others, even
  // for a moment.
  ::mkdir(folder.c_str(), 0700);
#endif
  return fs::is_directory(folder, error);
}

}  // namespace platform
