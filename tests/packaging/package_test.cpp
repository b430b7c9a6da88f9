// The Debian package as a user meets it, unpacked into a temporary root (never
// installed on this machine): its launcher lays out the user's folder, starts
// the browser there and opens an address given to it; a second run keeps the
// first run's history. `make deb-check` runs this after making the package.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "setup/Install.h"
#include "support/child_process.h"
#include "support/foreign_windows.h"
#include "support/install_folder.h"
#include "support/loopback_http.h"
#include "support/temp_folder.h"
#include "support/wait.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

constexpr int kStartTimeoutMs = 30000;  // the launcher lays out, the browser brings up its engine
constexpr char kMainCaption[] = "Kelvorant Beta 1.6";

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a command to its end; its exit code.
int RunToEnd(std::vector<std::string> command) {
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// "imgs\gauge.bmp" -> "imgs/gauge.bmp"
std::string Relative(const char* target) {
  std::string name = target + 1;
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  return name;
}

class PackageTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::is_regular_file(KELVORANT_DEB_FILE)) << "make deb first";
    ASSERT_EQ(RunToEnd({"dpkg-deb", "-x", KELVORANT_DEB_FILE, root_.Path().string()}), 0);
    fs::create_directory(home_);
    // Run as root, a first run shows that pages are not confined; the user's
    // folder has shown it, so the launcher completes the folder around it.
    fs::create_directories(UsersFolder());
    MarkRootNoticeShownIn(UsersFolder());
  }

  // Starts the package's launcher as the desktop does, from a folder of no
  // importance, with the arguments; the browser's main window, 0 when none.
  unsigned long Start(std::vector<std::string> arguments) {
    launcher_.emplace(root_.Path() / "usr/bin/kelvorant", root_.Path(), home_,
                      std::vector<std::string>{"XDG_DATA_HOME="}, std::move(arguments));
    unsigned long window = 0;
    WaitFor([&] { return (window = windows_.Find(launcher_->Pid(), kMainCaption)) != 0; },
            kStartTimeoutMs);
    return window;
  }
  bool ClosesWithExitCodeZero(unsigned long main_window) {
    windows_.Close(main_window);
    return WaitFor([&] { return !launcher_->Running(); }, kStartTimeoutMs) &&
           launcher_->ExitCode() == 0;
  }
  Bytes History() const { return ReadBytes(UsersFolder() / "config/history.cfg"); }
  fs::path UsersFolder() const { return home_ / ".local/share/Kelvorant"; }
  fs::path DataFile(size_t n) const {
    return root_.Path() / "usr/share/kelvorant/data" / ("pak" + std::to_string(n) + ".pak");
  }

  TempFolder root_{"package"};
  fs::path home_ = root_.Path() / "home";
  ForeignWindows windows_;
  std::optional<Process> launcher_;
};

bool Holds(const Bytes& bytes, const std::string& text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

TEST_F(PackageTest, TheLauncherLaysOutTheUsersFolderOpensTheAddressAndKeepsTheHistory) {
  LoopbackHttpServer server;
  server.Serve("/package.html",
               "<html><head><title>Package page</title></head><body>Unpacked.</body></html>");
  const std::string address = server.Url("/package.html");

  const unsigned long main_window = Start({address});
  ASSERT_NE(main_window, 0u) << "no main window";
  EXPECT_TRUE(WaitFor([&] { return windows_.Find(launcher_->Pid(), "Package page [Done]") != 0; },
                      kStartTimeoutMs))
      << "the address given was not shown";

  // What setup installs, from the package's own data set, but the program.
  std::set<std::string> expected = {"imgs/", "config/", "Bookmarks/", "config/intallpath.cfg"};
  for (size_t n = 0; n < kCopySteps.size(); ++n) {
    if (kCopySteps[n].program) continue;
    const std::string name = Relative(kCopySteps[n].target);
    expected.insert(name);
    EXPECT_EQ(ReadBytes(UsersFolder() / name), ReadBytes(DataFile(n))) << name;
  }
  std::set<std::string> laid_out;
  for (const auto& entry : fs::recursive_directory_iterator(UsersFolder())) {
    const std::string name = fs::relative(entry.path(), UsersFolder()).string();
    // The engine keeps a page's stored data in the folder too.
    if (name.rfind("webdata", 0) == 0) continue;
    laid_out.insert(name + (entry.is_directory() ? "/" : ""));
  }
  EXPECT_EQ(laid_out, expected);
  const std::string path = UsersFolder().string();
  EXPECT_EQ(ReadBytes(UsersFolder() / "config/intallpath.cfg"), Bytes(path.begin(), path.end()));

  ASSERT_TRUE(ClosesWithExitCodeZero(main_window));
  ASSERT_TRUE(Holds(History(), address)) << "the Go was recorded";

  // A second run, plain, in the same folder.
  const unsigned long second = Start({});
  ASSERT_NE(second, 0u) << "no main window the second time";
  ASSERT_TRUE(ClosesWithExitCodeZero(second));
  EXPECT_TRUE(Holds(History(), address)) << "the first run's history is kept";
}

// No program file of the package links WebKit: only the engine module the
// browser's program file carries does, where dpkg-shlibdeps cannot see it.
// Nor does one link the HTTP client, which the browser opens at its first
// fetch.
TEST_F(PackageTest, DependsNamesTheLibrariesOfTheEngineModuleAndTheHttpClient) {
  std::string depends;
  std::FILE* field =
      popen(("dpkg-deb -f '" + std::string(KELVORANT_DEB_FILE) + "' Depends").c_str(), "r");
  ASSERT_NE(field, nullptr);
  for (int c; (c = std::fgetc(field)) != EOF;) depends += static_cast<char>(c);
  ASSERT_EQ(pclose(field), 0);
  for (const char* library :
       {"libwebkit2gtk-4.1-0 (>=", "libwxgtk3.2-1 (>=", "libc6 (>=", "libcurl4 (>="}) {
    EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
  }
}

TEST_F(PackageTest, TheLauncherPassesARefusalOnAndStartsNothing) {
  launcher_.emplace(root_.Path() / "usr/bin/kelvorant", root_.Path(), home_,
                    std::vector<std::string>{"XDG_DATA_HOME="},
                    std::vector<std::string>{"not an address"});
  ASSERT_TRUE(WaitFor([&] { return !launcher_->Running(); }, kStartTimeoutMs));
  EXPECT_EQ(launcher_->ExitCode(), 2);
}

}  // namespace
