// Where the page engine keeps what pages store. Cookies (the engine's own
// SQLite store, kept across runs) and the sites' stored data (local storage,
// IndexedDB, ...) live in the installation folder beside the browser's other
// state, in "webdata"; the disk cache, which may be thrown away, in the
// user's cache folder under our name. Each folder is made on first use, for
// the user alone.
#pragma once

#include <filesystem>

// "webdata" in an installation folder.
std::filesystem::path EngineDataFolderIn(const std::filesystem::path& installation);
// The one of the folder the program was started in (never the current
// directory, which moves while the bookmarks window is shown).
std::filesystem::path EngineDataFolder();
// The engine's cookie store inside the data folder.
std::filesystem::path EngineCookieFile();
// "kelvorant" in the user's cache folder.
inline constexpr char kEngineCacheName[] = "kelvorant";
std::filesystem::path EngineCacheFolder();

// In a data folder: the mark that the notice about pages not being confined
// under root was shown for this installation (it is shown once).
std::filesystem::path RootNoticeMarkIn(const std::filesystem::path& data_folder);
