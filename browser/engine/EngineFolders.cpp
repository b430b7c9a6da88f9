/*
 * Composes the paths of the engine's data and cache from the start folder and the user's cache
 * folder. The functions only join names; making the folders is left to their callers.
 */
#include "browser/engine/EngineFolders.h"

#include "platform/startfolder.h"
#include "platform/userfolders.h"

std::filesystem::path EngineDataFolderIn(const std::filesystem::path& installation) {
  return installation / "webdata";
}

std::filesystem::path EngineDataFolder() { return EngineDataFolderIn(platform::StartFolder()); }

std::filesystem::path EngineCookieFile() { return EngineDataFolder() / "cookies.sqlite"; }

std::filesystem::path EngineCacheFolder() { return platform::UserCacheFolder() / kEngineCacheName; }

std::filesystem::path RootNoticeMarkIn(const std::filesystem::path& data_folder) {
  return data_folder / "root-notice-shown";
}
