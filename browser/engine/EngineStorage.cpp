/*
 * Judges once whether the data folder and cookie file can be used, and adds the cache folder's
 * state to make the lines shown to the user.
 */
#include "browser/engine/EngineStorage.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "browser/engine/EngineFolders.h"
#include "platform/userfolders.h"

namespace {

std::string FindDataProblem() {
  const std::string problem = platform::PrivateFolderProblem(EngineDataFolder());
  if (!problem.empty()) return problem;
  // The engine opens its cookie store without a word when it cannot write it.
  const std::filesystem::path cookies = EngineCookieFile();
  std::error_code error;
  // A cookie file that does not exist yet is no problem. The link itself is looked at, so a
  // dangling link counts as existing and access then fails on its target.
  if (std::filesystem::exists(std::filesystem::symlink_status(cookies, error)) &&
      ::access(cookies.c_str(), R_OK | W_OK) != 0) {
    return "cannot write " + cookies.string() + ": " + std::strerror(errno);
  }
  return "";
}

}  // namespace

const std::string& EngineDataProblem() {
  // Found on the first call and kept, so later changes on disk go unseen.
  static const std::string problem = FindDataProblem();
  return problem;
}

std::vector<std::string> EngineStorageNotes() {
  std::vector<std::string> notes;
  if (!EngineDataProblem().empty()) {
    notes.push_back("Cookies and site data are kept for this run only: " + EngineDataProblem());
  }
  if (!platform::CacheFolderProblem().empty()) {
    notes.push_back("Pages load without the engine's cache: " + platform::CacheFolderProblem());
  }
  return notes;
}
