// kelvorant: gives the user a folder of their own for the browser's state and
// starts the browser there, with the command line it was given (see
// Launcher.h). A command line the browser refuses ends it as it ends the
// browser (kRefusedStartExitCode); its own failures end it with exit code 1;
// the browser's exit code is the launcher's.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "browser/CommandLine.h"
#include "packaging/launcher/Launcher.h"
#include "platform/ansi.h"

namespace fs = std::filesystem;

namespace {
// What is said may hold paths from the environment: their control
// characters reach the terminal escaped.
int Fail(const std::string& why) {
  std::fprintf(stderr, "kelvorant: %s\n", platform::EscapeControlCharacters(why).c_str());
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  // A command line the browser would refuse is refused here, the same way,
  // before any folder is made: a refused start makes nothing.
  const StartRequest request = DecideStart(std::vector<std::string>(argv + 1, argv + argc));
  if (request.kind == StartRequest::Kind::Refuse) {
    std::fprintf(stderr, "%s\n", request.refusal.c_str());
    return kRefusedStartExitCode;
  }
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return Fail("cannot find where the package lies: " + ec.message());
  const PackageFolders package = FindPackageFolders(self);
  const char* home = std::getenv("HOME");
  const fs::path folder = UserFolder(std::getenv("XDG_DATA_HOME"), home);
  if (folder.empty()) return Fail(NoUserFolderReason(home));
  if (std::string problem = PrepareUserFolder(folder, package.data_set); !problem.empty()) {
    return Fail(problem);
  }
  if (::chdir(folder.c_str()) != 0) {
    return Fail("cannot go to " + folder.string() + ": " + std::strerror(errno));
  }
  // The program's own name stays its first argument: its message boxes are
  // captioned with it.
  std::string program = package.program.string();
  std::vector<char*> arguments = {program.data()};
  for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
  arguments.push_back(nullptr);
  ::execv(program.c_str(), arguments.data());
  return Fail("cannot start " + program + ": " + std::strerror(errno));
}
