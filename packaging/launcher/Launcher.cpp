#include "packaging/launcher/Launcher.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/ansi.h"
#include "platform/errors.h"
#include "setup/Install.h"

namespace fs = std::filesystem;

namespace {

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

}  // namespace

PackageFolders FindPackageFolders(const fs::path& launcher) {
  const fs::path prefix = launcher.parent_path().parent_path();
  return {prefix / "lib" / "kelvorant" / "Kelvorant b16", prefix / "share" / "kelvorant"};
}

fs::path UserFolder(const char* xdg_data_home, const char* home) {
  if (xdg_data_home != nullptr && xdg_data_home[0] == '/') {
    return fs::path(xdg_data_home) / "Kelvorant";
  }
  if (home != nullptr && home[0] != '\0') return fs::path(home) / ".local" / "share" / "Kelvorant";
  return {};
}

std::string PrepareUserFolder(const fs::path& folder, const fs::path& data_set) {
  // The browser reads its folder's path back from the install-path file as
  // 1252 text: a name it cannot spell there would lead it elsewhere.
  const std::string path = platform::Utf8ToAnsi(folder.string());
  if (platform::AnsiToUtf8(path) != folder.string()) {
    return "the folder " + folder.string() + " has characters in its name the browser cannot use";
  }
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
  if (missing.empty()) return "";
  std::string names;
  for (const std::string& target : missing) names += " " + platform::AnsiToUtf8(target.substr(1));
  return "the package's data set in " + data_set.string() + " lacks the files for" + names;
}
