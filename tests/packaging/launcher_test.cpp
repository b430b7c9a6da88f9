// The package's launcher: the folder it gives each user, laid out the way
// setup lays out an installation and completed later without touching what
// the user has, and the browser started there with the command line.
#include "packaging/launcher/Launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "browser/CommandLine.h"
#include "setup/Install.h"
#include "setup/setup_files.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace setup_files;

TEST(UserFolderTest, XdgDataHomeWhenItIsAFullPathElseTheHomeFolders) {
  const struct {
    const char* xdg_data_home;
    const char* home;
    const char* folder;
  } cases[] = {
      {nullptr, "/home/ann", "/home/ann/.local/share/Kelvorant"},
      {"", "/home/ann", "/home/ann/.local/share/Kelvorant"},
      {"/data/ann", "/home/ann", "/data/ann/Kelvorant"},
      {"/data/ann", nullptr, "/data/ann/Kelvorant"},
      {"data/ann", "/home/ann", "/home/ann/.local/share/Kelvorant"},  // not a full path
      {nullptr, "home/ann", ""},                                      // nor this
      {nullptr, nullptr, ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.xdg_data_home ? c.xdg_data_home : "(unset)") + ", " +
                 (c.home ? c.home : "(unset)"));
    EXPECT_EQ(UserFolder(c.xdg_data_home, c.home), fs::path(c.folder));
  }
}

// A package's data set beside a home folder, in a fresh temporary folder.
class UserFolderLayoutTest : public testing::Test {
 public:
  fs::path DataSet() const { return folder_->Path() / "share"; }
  fs::path Home() const { return folder_->Path() / "home"; }
  fs::path UsersFolder() const { return Home() / ".local/share/Kelvorant"; }

 protected:
  void SetUp() override {
    folder_.emplace("launcher");
    WriteDataFolder(DataSet());
  }

  std::optional<TempFolder> folder_;
};

TEST_F(UserFolderLayoutTest, TheFirstRunLaysOutWhatSetupInstallsButTheProgram) {
  // setup's own install of the same data set, beside.
  const fs::path installed = folder_->Path() / "installed";
  fs::current_path(DataSet());  // setup runs beside its data folder
  const std::vector<std::string> not_installed =
      RunInstall(installed.string(), [](const std::string&) {});
  fs::current_path(folder_->Path());
  ASSERT_EQ(not_installed, std::vector<std::string>{});
  ASSERT_EQ(PrepareUserFolder(UsersFolder(), DataSet()), "");

  std::set<std::string> expected = Tree(installed);
  expected.erase("Kelvorant b16");
  EXPECT_EQ(Tree(UsersFolder()), expected);
  for (const std::string& entry : expected) {
    if (entry.back() == '/' || entry == "config/intallpath.cfg") continue;
    EXPECT_EQ(ReadBytes(UsersFolder() / entry), ReadBytes(installed / entry)) << entry;
  }
  const std::string path = UsersFolder().string();
  EXPECT_EQ(ReadBytes(UsersFolder() / "config/intallpath.cfg"), Bytes(path.begin(), path.end()));
  // The folders above it that were missing are the user's alone.
  for (const fs::path& above : {Home(), Home() / ".local", Home() / ".local/share"}) {
    struct stat st;
    ASSERT_EQ(::stat(above.c_str(), &st), 0) << above;
    EXPECT_EQ(st.st_mode & 07777, 0700u) << above;
  }
}

TEST_F(UserFolderLayoutTest, ALaterRunPutsBackWhatIsMissingAndTouchesNothingElse) {
  ASSERT_EQ(PrepareUserFolder(UsersFolder(), DataSet()), "");
  // The browser ran and the user went on: history, a bookmark of their own,
  // a folder moved; and some files went missing.
  const Bytes history = {'h', 'i', 's', 't'};
  WriteBytes(UsersFolder() / "config/history.cfg", history);
  WriteBytes(UsersFolder() / "config/intallpath.cfg", {'/', 'm', 'o', 'v', 'e', 'd'});
  WriteBytes(UsersFolder() / "Bookmarks/Mine.bkm", {'h'});
  fs::remove(UsersFolder() / "Bookmarks/Kelvorant homepage.bkm");
  fs::remove(UsersFolder() / "config/Kelvorant.cfg");
  fs::remove_all(UsersFolder() / "imgs");
  fs::permissions(UsersFolder(),
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);

  ASSERT_EQ(PrepareUserFolder(UsersFolder(), DataSet()), "");
  EXPECT_EQ(ReadBytes(UsersFolder() / "config/history.cfg"), history);
  EXPECT_EQ(ReadBytes(UsersFolder() / "config/intallpath.cfg"),
            (Bytes{'/', 'm', 'o', 'v', 'e', 'd'}));
  EXPECT_EQ(ReadBytes(UsersFolder() / "Bookmarks/Mine.bkm"), Bytes{'h'});
  EXPECT_EQ(ReadBytes(UsersFolder() / "Bookmarks/Kelvorant homepage.bkm"), PakBytes(20));
  EXPECT_EQ(ReadBytes(UsersFolder() / "config/Kelvorant.cfg"), PakBytes(15));
  EXPECT_EQ(ReadBytes(UsersFolder() / "imgs/gauge.bmp"), PakBytes(13));
  EXPECT_EQ(fs::status(UsersFolder()).permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec)
      << "the user's own rights on the folder stay";
}

TEST_F(UserFolderLayoutTest, AFolderThatCannotBeMadeOrFilledSaysWhy) {
  const struct {
    const char* name;
    std::function<void(UserFolderLayoutTest&)> break_it;
    const char* says;
  } cases[] = {
      {"no data set", [](auto& t) { fs::remove_all(t.DataSet()); }, "cannot read the package's"},
      {"a data file missing", [](auto& t) { fs::remove(t.DataSet() / "data/pak15.pak"); },
       "lacks the files for config\\Kelvorant.cfg"},
      {"a file where the folder goes",
       [](auto& t) {
         fs::create_directories(t.UsersFolder().parent_path());
         WriteBytes(t.UsersFolder(), {'x'});
       },
       "cannot lay out the folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Home());
    fs::remove_all(DataSet());
    WriteDataFolder(DataSet());
    c.break_it(*this);
    const std::string problem = PrepareUserFolder(UsersFolder(), DataSet());
    EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
  }
}

bool Ends(Process& process) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (process.Running()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::string TextOf(const fs::path& path) {
  const Bytes bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// The launcher program in an unpacked package's place, with a stand-in for
// the browser that writes down where and how it was started.
class LauncherProcessTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_.Path() / "usr/bin");
    fs::create_directories(root_.Path() / "usr/lib/kelvorant");
    fs::copy_file(KELVORANT_LAUNCHER, root_.Path() / "usr/bin/kelvorant");
    WriteDataFolder(root_.Path() / "usr/share/kelvorant");
    std::ofstream(Browser())
        << "#!/bin/sh\n"
           "{ pwd; for a in \"$0\" \"$@\"; do echo \"[$a]\"; done; } > \"$HOME/ran\"\n"
           "exit 7\n";
    fs::permissions(Browser(), fs::perms::owner_all);
    fs::create_directory(Home());
  }

  fs::path Browser() const { return root_.Path() / "usr/lib/kelvorant/Kelvorant b16"; }
  fs::path Home() const { return root_.Path() / "home"; }
  fs::path UsersFolder() const { return Home() / ".local/share/Kelvorant"; }

  // Runs the launcher to its end under the umask; its exit code, and what it
  // said on standard error in said_.
  int Run(std::vector<std::string> variables, std::vector<std::string> arguments = {},
          mode_t mask = 022) {
    const fs::path errors = root_.Path() / "errors.txt";
    const mode_t before = ::umask(mask);
    Process launcher(root_.Path() / "usr/bin/kelvorant", root_.Path(), Home(), std::move(variables),
                     std::move(arguments), errors);
    ::umask(before);
    if (!Ends(launcher)) return -1;
    said_ = TextOf(errors);
    return launcher.ExitCode();
  }

  TempFolder root_{"root"};
  std::string said_;
};

TEST_F(LauncherProcessTest, TheBrowserStartsInTheUsersFolderWithTheCommandLine) {
  EXPECT_EQ(Run({"XDG_DATA_HOME="}, {"https://example.org/two words"}), 7)
      << "the browser's exit code";
  EXPECT_EQ(TextOf(Home() / "ran"), UsersFolder().string() + "\n[" + Browser().string() +
                                        "]\n[https://example.org/two words]\n");
  EXPECT_EQ(ReadBytes(UsersFolder() / "config/stat.cfg"), PakBytes(3));
}

// The user's folder is theirs alone, as browsers keep their profiles; inside
// it, folders get at most rwxr-xr-x and files rw-r--r--, less what the
// user's umask takes away: with 077 no one else may read the history.
TEST_F(LauncherProcessTest, TheUsersFolderIsTheirsAloneAndItsFilesFollowTheUmask) {
  for (const mode_t mask : {0022, 0077, 0000}) {
    char trace[16];
    std::snprintf(trace, sizeof trace, "umask %03o", static_cast<unsigned>(mask));
    SCOPED_TRACE(trace);
    fs::remove_all(Home() / ".local");
    ASSERT_EQ(Run({}, {}, mask), 7) << said_;
    struct stat st;
    ASSERT_EQ(::stat(UsersFolder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u) << "the user's folder";
    for (const std::string& entry : Tree(UsersFolder())) {
      SCOPED_TRACE(entry);
      ASSERT_EQ(::lstat((UsersFolder() / entry).c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, (entry.back() == '/' ? 0755u : 0644u) & ~mask);
    }
  }
}

// What stands in the way is named with its path and the cause; nothing is
// made, and the browser does not start.
TEST_F(LauncherProcessTest, AFolderInTheWayIsNamedAndNothingIsHalfMade) {
  const auto file_at = [](const fs::path& path) {
    fs::create_directories(path.parent_path());
    WriteBytes(path, {'x'});
    return path.string() + " is a file, not a folder";
  };
  const struct {
    const char* name;
    std::vector<std::string> variables;
    std::function<std::string()> put_in_the_way;  // returns what is said
  } cases[] = {
      {"HOME not a full path",
       {"HOME=home", "XDG_DATA_HOME="},
       [] { return std::string("no folder for your files: HOME is not a full path: home"); }},
      // What comes from outside reaches the terminal with its control
      // characters escaped: an escape sequence would clear it or retitle it.
      {"HOME with control characters",
       {"HOME=home\x1b]0;title\x07\x1b[2J", "XDG_DATA_HOME="},
       [] { return std::string("HOME is not a full path: home\\x1b]0;title\\x07\\x1b[2J\n"); }},
      {"XDG_DATA_HOME a file", {}, [&] { return file_at(Home() / ".local/share"); }},
      {"~/.local/share a file",
       {"XDG_DATA_HOME="},
       [&] { return file_at(Home() / ".local/share"); }},
      {"the user's folder a file", {}, [&] { return file_at(UsersFolder()); }},
      {"its config a file", {}, [&] { return file_at(UsersFolder() / "config"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Home());
    fs::create_directory(Home());
    const std::string says = c.put_in_the_way();
    const std::set<std::string> before = Tree(Home());
    EXPECT_EQ(Run(c.variables), 1);
    EXPECT_EQ(said_.rfind("kelvorant: ", 0), 0u) << said_;
    EXPECT_NE(said_.find(says), std::string::npos) << said_;
    EXPECT_EQ(Tree(Home()), before) << "something was made";
    EXPECT_FALSE(fs::exists(root_.Path() / "home/.local/share/Kelvorant/imgs"));
    EXPECT_FALSE(fs::exists(Home() / "ran")) << "the browser started";
  }
}

// A command line the browser refuses is refused before anything is made: the
// browser's own line and exit code, and nothing new anywhere, whatever HOME
// holds.
TEST_F(LauncherProcessTest, ARefusedCommandLineMakesNothing) {
  const struct {
    const char* name;
    std::vector<std::string> variables;
    std::vector<std::string> arguments;
  } cases[] = {
      {"--help", {}, {"--help"}},
      {"--help with an empty HOME", {"HOME=", "XDG_DATA_HOME="}, {"--help"}},
      {"two addresses, HOME not a full path",
       {"HOME=home", "XDG_DATA_HOME="},
       {"https://example.org/", "https://example.org/b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Home());
    fs::create_directory(Home());
    fs::remove(root_.Path() / "errors.txt");
    std::set<std::string> before = Tree(root_.Path());
    before.insert("errors.txt");
    EXPECT_EQ(Run(c.variables, c.arguments), kRefusedStartExitCode) << said_;
    EXPECT_EQ(said_, DecideStart(c.arguments).refusal + "\n");
    EXPECT_EQ(Tree(root_.Path()), before) << "something was made";
  }
}

}  // namespace
