#include "browser/engine/EngineContext.h"

#include <unistd.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "browser/engine/EngineFolders.h"
#include "browser/engine/EngineSandbox.h"
#include "browser/engine/EngineStorage.h"
#include "platform/userfolders.h"

namespace {

unsigned web_process_memory_limit = DefaultWebProcessMemoryLimit();

// For each sandboxed process the engine makes a folder "webkit-<our process
// id>-<n>" in ".flatpak" of the user's runtime folder (the cache folder when
// there is none), where the desktop's portals look for it, and leaves it
// there when the process ends: the program removes its own at its end.
// Flatpak's folders are named by number, and other programs' by their ids.
const std::filesystem::path& SandboxFoldersPlace() {
  static const std::filesystem::path place =
      std::filesystem::path(g_get_user_runtime_dir()) / ".flatpak";
  return place;
}

bool IsOwnSandboxFolder(const std::string& name) {
  const std::string prefix = "webkit-" + std::to_string(getpid()) + "-";
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  return name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

void RemoveOwnSandboxFolders() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(SandboxFoldersPlace(), error)) {
    if (IsOwnSandboxFolder(entry.path().filename().string())) {
      std::filesystem::remove_all(entry.path(), error);
    }
  }
}

// Where pages keep their data (EngineFolders.h). Every folder is named: left
// to itself the engine would keep the sites' storage in a folder named after
// the program file under the home folder and forget cookies at every start.
// A data folder that cannot keep anything (EngineStorage.h) leaves pages'
// data in memory: the engine's sandbox would not start with it.
WebKitWebsiteDataManager* EngineDataManager() {
  WebKitWebsiteDataManager* manager = nullptr;
  // The first question makes the data folder, private from the start.
  if (EngineDataProblem().empty()) {
    const std::filesystem::path cache = EngineCacheFolder();
    // The engine makes what it needs inside; the folder itself is ours.
    platform::MakePrivateFolder(cache);
    manager = webkit_website_data_manager_new("base-data-directory", EngineDataFolder().c_str(),
                                              "base-cache-directory", cache.c_str(), nullptr);
    webkit_cookie_manager_set_persistent_storage(
        webkit_website_data_manager_get_cookie_manager(manager), EngineCookieFile().c_str(),
        WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  } else {
    manager = webkit_website_data_manager_new_ephemeral();
  }
  webkit_website_data_manager_set_tls_errors_policy(manager, WEBKIT_TLS_ERRORS_POLICY_FAIL);
  return manager;
}

}  // namespace

WebKitWebContext* EngineContext() {
  static WebKitWebContext* const context = [] {
    WebKitMemoryPressureSettings* memory = webkit_memory_pressure_settings_new();
    webkit_memory_pressure_settings_set_memory_limit(memory, web_process_memory_limit);
    webkit_memory_pressure_settings_set_kill_threshold(memory, 1.0);
    webkit_memory_pressure_settings_set_poll_interval(memory, 1.0);
    WebKitWebsiteDataManager* data = EngineDataManager();
    auto* made =
        WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "memory-pressure-settings", memory,
                                        "website-data-manager", data, nullptr));
    g_object_unref(data);  // the context holds it
    webkit_memory_pressure_settings_free(memory);
    webkit_web_context_set_sandbox_enabled(made, EngineSandboxProblem().empty());
    // The cache in a folder made for this run alone would only take space.
    if (!platform::CacheFolderProblem().empty()) {
      webkit_web_context_set_cache_model(made, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    }
    // At the program's end, also when the system asks it to end (which ends it
    // at once); the place is found now, as what runs then uses no toolkit.
    SandboxFoldersPlace();
    std::atexit(RemoveOwnSandboxFolders);
    std::at_quick_exit(RemoveOwnSandboxFolders);
    return made;
  }();
  return context;
}

unsigned DefaultWebProcessMemoryLimit() {
  constexpr unsigned kMost = 3072;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGE_SIZE);
  if (pages > 0 && page_size > 0) {
    const unsigned long long half = static_cast<unsigned long long>(pages) * page_size / 2 >> 20;
    return static_cast<unsigned>(std::min<unsigned long long>(half, kMost));
  }
  return kMost;
}

void SetWebProcessMemoryLimit(unsigned megabytes) { web_process_memory_limit = megabytes; }
