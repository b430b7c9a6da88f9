#include "packaging/launcher/Launcher.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/ansi.h"
#include "platform/errors.h"
#include "platform/winpath.h"
#include "setup/Install.h"

namespace fs = std::filesystem;

namespace {

// Why a folder on the way to the user's files stands in the way, or empty: it
// is a file, or a folder the user cannot enter.
std::string FolderProblem(const fs::path& folder) {
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (status.type() == fs::file_type::not_found) return "";
  if (ec) return "cannot look at " + folder.string() + ": " + ec.message();
  if (status.type() != fs::file_type::directory) {
    return folder.string() + " is a file, not a folder";
  }
  if (::access(folder.c_str(), X_OK) != 0) {
    return "cannot enter " + folder.string() + ": " + std::strerror(errno);
  }
  return "";
}

// Makes each missing folder of the path, rwx------.
std::string MakeFoldersAbove(const fs::path& folder) {
  fs::path made;
  for (const fs::path& part : folder.parent_path()) {
    made /= part;
    std::error_code ec;
    if (fs::is_directory(made, ec)) continue;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      return "cannot make the folder " + made.string() + ": " + std::strerror(errno);
    }
  }
  return "";
}

// Goes to a folder for the life of the object, and back.
class InFolder {
 public:
  explicit InFolder(const fs::path& folder) : before_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~InFolder() {
    std::error_code ignored;
    fs::current_path(before_, ignored);
  }

 private:
  fs::path before_;
};

// The folders a user's folder needs, from the top of the file system down to
// the folders inside it, as the install procedure finds them.
std::vector<fs::path> FoldersNeeded(const fs::path& folder, const std::string& ansi_path) {
  std::vector<fs::path> folders;
  fs::path above;
  for (const fs::path& part : folder.parent_path()) folders.push_back(above /= part);
  for (const char* inside : kFolders) {
    folders.push_back(platform::ResolveFileName(ansi_path + inside));
  }
  return folders;
}

// Takes away, on a failure, the folders the layout made: what was made before
// the failure is not left half done.
class MadeFolders {
 public:
  explicit MadeFolders(const std::vector<fs::path>& folders) {
    for (const fs::path& folder : folders) {
      std::error_code ec;
      if (!fs::exists(fs::symlink_status(folder, ec))) missing_.push_back(folder);
    }
  }
  ~MadeFolders() {
    if (kept_) return;
    // From the top down: a folder made takes what was made inside it along.
    for (const fs::path& folder : missing_) {
      std::error_code ec;
      fs::remove_all(folder, ec);
    }
  }
  void Keep() { kept_ = true; }

 private:
  std::vector<fs::path> missing_;
  bool kept_ = false;
};

}  // namespace

PackageFolders FindPackageFolders(const fs::path& launcher) {
  const fs::path prefix = launcher.parent_path().parent_path();
  return {prefix / "lib" / "kelvorant" / "Kelvorant b16", prefix / "share" / "kelvorant"};
}

fs::path UserFolder(const char* xdg_data_home, const char* home) {
  if (xdg_data_home != nullptr && xdg_data_home[0] == '/') {
    return fs::path(xdg_data_home) / "Kelvorant";
  }
  if (home != nullptr && home[0] == '/') return fs::path(home) / ".local" / "share" / "Kelvorant";
  return {};
}

std::string NoUserFolderReason(const char* home) {
  if (home == nullptr || home[0] == '\0') return "no folder for your files: HOME is not set";
  return "no folder for your files: HOME is not a full path: " + std::string(home);
}

std::string PrepareUserFolder(const fs::path& folder, const fs::path& data_set) {
  // The browser reads its folder's path back from the install-path file as
  // 1252 text: a name it cannot spell there would lead it elsewhere.
  const std::string path = platform::Utf8ToAnsi(folder.string());
  if (platform::AnsiToUtf8(path) != folder.string()) {
    return "the folder " + folder.string() + " has characters in its name the browser cannot use";
  }
  // Everything in the way is found before anything is made.
  const std::vector<fs::path> needed = FoldersNeeded(folder, path);
  for (const fs::path& each : needed) {
    if (std::string problem = FolderProblem(each); !problem.empty()) {
      return "cannot lay out the folder " + folder.string() + ": " + problem;
    }
  }
  MadeFolders made(needed);
  if (std::string problem = MakeFoldersAbove(folder); !problem.empty()) return problem;
  std::vector<std::string> missing;
  try {
    // setup's data folder is named relative to the folder that holds it.
    const InFolder in_data_set(data_set);
    missing = RunInstall(
        path, [](const std::string&) {}, InstallKind::UserFolder);
  } catch (const fs::filesystem_error& e) {
    return "cannot read the package's data set in " + data_set.string() + ": " + e.code().message();
  } catch (const platform::Exception& e) {
    return "cannot lay out the folder " + folder.string() + ": " + e.Message();
  }
  if (missing.empty()) {
    made.Keep();
    return "";
  }
  std::string names;
  for (const std::string& target : missing) names += " " + platform::AnsiToUtf8(target.substr(1));
  return "the package's data set in " + data_set.string() + " lacks the files for" + names;
}
