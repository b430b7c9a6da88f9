// The real program where what pages store cannot be kept on disk: the
// installation's data folder a file, a folder that cannot be entered or
// written, or the user's cache folder a file. Pages still load (the engine's
// sandbox used to refuse to start, ending the program), cookies last for the
// run, and one message names the folder and says why; nothing is written
// where it could not be kept. Message texts are read over the accessibility
// bus, as a screen reader reads them. A folder in place of the zoom file is
// said in the same box, shown here in this process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "browser/Program.h"
#include "platform/dialogs.h"
#include "support/child_process.h"
#include "support/foreign_windows.h"
#include "support/install_folder.h"
#include "support/loopback_http.h"
#include "support/private_buses.h"
#include "support/temp_folder.h"
#include "support/wait.h"

// Its own namespace: the test program is built as one unit with the others.
namespace engine_storage_test {
namespace {

namespace fs = std::filesystem;

constexpr int kTimeoutMs = 20000;
constexpr char kMainCaption[] = "Kelvorant Beta 1.6";
constexpr char kBoxCaption[] = "Kelvorant b16";

// Sets or clears the immutable attribute: a folder that not even root can
// write into. False where the file system has no such attribute.
bool SetImmutable(const fs::path& folder, bool immutable) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

// A folder the user cannot write into: its rights, and for root (whom rights
// do not stop) the immutable attribute, taken off again when the object goes
// (so the folder can be removed).
class Unwritable {
 public:
  bool Make(const fs::path& folder) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    if (geteuid() != 0) return true;
    if (!SetImmutable(folder, true)) return false;
    immutable_ = folder;
    return true;
  }
  ~Unwritable() {
    if (!immutable_.empty()) SetImmutable(immutable_, false);
  }

 private:
  fs::path immutable_;
};

class EngineStorageTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(buses_.Started()) << "no dbus-daemon, or no accessibility bus on it";
  }

  // The program's message boxes as they come, each read (the whole tree of
  // the program, as a screen reader has it) and closed, until one says
  // `wanted` or none comes.
  std::vector<std::string> ReadAndCloseBoxesUntil(const std::string& wanted) {
    std::vector<std::string> dumps;
    unsigned long box = 0;
    while (WaitFor([&] { return (box = windows_.Find(program_->Pid(), kBoxCaption)) != 0; },
                   kTimeoutMs)) {
      // The bridge tells the bus about a new window a moment after it shows.
      std::string dump;
      const bool says = WaitFor(
          [&] {
            dump = buses_.Probe(program_->Pid(), "dump").text;
            return dump.find(wanted) != std::string::npos;
          },
          2000);
      dumps.push_back(dump);
      windows_.Close(box);
      WaitFor([&] { return windows_.Find(program_->Pid(), kBoxCaption) != box; });
      if (says) break;
    }
    return dumps;
  }

  PrivateBuses buses_{ATSPI_PROBE};
  ForeignWindows windows_;
  std::optional<Process> program_;
};

TEST_F(EngineStorageTest, WhatCannotBeKeptOnDiskIsSaidOnceAndPagesStillLoad) {
  LoopbackHttpServer server;
  LoopbackResponse first;
  first.headers = {"Content-Type: text/html; charset=utf-8",
                   "Set-Cookie: sid=for-this-run; Max-Age=86400; Path=/"};
  first.body = "<html><head><title>First</title></head><body>1</body></html>";
  server.Serve("/first.html", first);
  server.Serve("/second.html", "<html><head><title>Second</title></head><body>2</body></html>");
  const bool as_root = geteuid() == 0;
  Unwritable* unwritable = nullptr;  // the row's, gone before its folder

  struct Row {
    const char* name;
    // Breaks a folder; returns what the message says, or empty to skip the row.
    std::function<std::string(const fs::path& installation, const fs::path& home)> break_it;
  } const rows[] = {
      {"webdata a file",
       [](const fs::path& installation, const fs::path&) {
         std::ofstream(installation / "webdata") << "not a folder";
         return "Cookies and site data are kept for this run only: " +
                (installation / "webdata").string() + " is a file, not a folder";
       }},
      {"webdata a link to a folder that cannot be entered",
       [&](const fs::path& installation, const fs::path&) {
         if (as_root) return std::string();  // root enters every folder
         fs::create_directory(installation / "locked");
         fs::permissions(installation / "locked", fs::perms::none);
         fs::create_directory_symlink("locked", installation / "webdata");
         return "Cookies and site data are kept for this run only: cannot enter " +
                (installation / "webdata").string();
       }},
      {"webdata cannot be written",
       [&](const fs::path& installation, const fs::path&) {
         MarkRootNoticeShownIn(installation);
         if (!unwritable->Make(installation / "webdata")) return std::string();
         return "Cookies and site data are kept for this run only: cannot write into " +
                (installation / "webdata").string();
       }},
      {"the cache folder a file",
       [](const fs::path& installation, const fs::path& home) {
         MarkRootNoticeShownIn(installation);
         std::ofstream(home / ".cache") << "not a folder";
         return "Pages load without the engine's cache: " + (home / ".cache").string() +
                " is a file, not a folder";
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempInstallFolder folder;
    Unwritable row_unwritable;
    unwritable = &row_unwritable;
    const fs::path home = folder.Path() / "home";
    const fs::path runtime = folder.Path() / "runtime";
    fs::create_directory(home);
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    const std::string says = row.break_it(folder.Path(), home);
    if (says.empty()) {
      std::printf("skipped: %s cannot be made here\n", row.name);
      continue;
    }
    const auto webdata_entries = [&] {
      std::vector<std::string> names;
      std::error_code error;
      for (fs::directory_iterator it(folder.Path() / "webdata", error), end; !error && it != end;
           it.increment(error)) {
        names.push_back(it->path().filename().string());
      }
      return names;
    };
    const std::vector<std::string> webdata_before = webdata_entries();
    std::vector<std::string> variables = buses_.Environment();
    variables.push_back("XDG_RUNTIME_DIR=" + runtime.string());
    program_.emplace(KELVORANT_PROGRAM, folder.Path(), home, variables);

    // Said before any window shows, so the first address typed goes into
    // the main window (after the notice a run as root gives where it cannot
    // be marked as shown).
    const std::vector<std::string> dumps = ReadAndCloseBoxesUntil(says);
    EXPECT_EQ(std::count_if(
                  dumps.begin(), dumps.end(),
                  [&](const std::string& dump) { return dump.find(says) != std::string::npos; }),
              1)
        << (dumps.empty() ? "" : dumps.back());
    unsigned long main_window = 0;
    ASSERT_TRUE(
        WaitFor([&] { return (main_window = windows_.Find(program_->Pid(), kMainCaption)) != 0; },
                kTimeoutMs));

    windows_.TypeAndEnter(main_window, server.Url("/first.html"));
    ASSERT_TRUE(
        WaitFor([&] { return windows_.Find(program_->Pid(), "First [Done]") != 0; }, kTimeoutMs))
        << "the page was not shown";
    windows_.TypeAndEnter(main_window, server.Url("/second.html"));
    ASSERT_TRUE(
        WaitFor([&] { return windows_.Find(program_->Pid(), "Second [Done]") != 0; }, kTimeoutMs));
    EXPECT_EQ(windows_.Find(program_->Pid(), kBoxCaption), 0u) << "said more than once";
    const std::vector<std::string> heads = server.RequestHeads();
    const auto second = std::find_if(heads.rbegin(), heads.rend(), [](const std::string& head) {
      return head.rfind("GET /second.html ", 0) == 0;
    });
    ASSERT_NE(second, heads.rend());
    EXPECT_NE(second->find("\r\nCookie: sid=for-this-run"), std::string::npos)
        << "the run's cookie was lost: " << *second;

    windows_.Close(main_window);
    ASSERT_TRUE(WaitFor([&] { return !program_->Running(); }, kTimeoutMs));
    EXPECT_EQ(program_->ExitCode(), 0);
    program_.reset();
    if (says.find("Cookies") != std::string::npos) {
      EXPECT_EQ(webdata_entries(), webdata_before) << "something was written there";
    }
    for (const auto& entry : fs::directory_iterator(runtime)) {
      EXPECT_NE(entry.path().filename().string().rfind("kelvorant-cache-", 0), 0u)
          << "the run's own cache folder was left: " << entry.path();
    }
  }
}

// The start's notices in this process, as the program shows them before any
// window: a folder in the zoom file's place is said in their one box (the zoom
// levels then last for the run); a file there is not.
TEST(StartNoticesTest, AFolderInTheZoomFilesPlaceIsSaidAtTheStart) {
  for (const bool folder : {true, false}) {
    SCOPED_TRACE(folder ? "a folder" : "a file");
    TempFolder start_folder("notices");
    fs::create_directory(start_folder.Path() / "webdata");
    const fs::path file = start_folder.Path() / "webdata" / "zoom-levels";
    if (folder) {
      fs::create_directory(file);
    } else {
      std::ofstream(file) << "example.org 120\n";
    }
    std::vector<std::string> messages;
    const platform::MessageSink previous = platform::SetMessageSink(
        [&messages](const std::string& text) { messages.push_back(text); });
    ShowStartNotices();
    platform::SetMessageSink(previous);
    const std::string said =
        "Zoom levels are kept for this run only: " + file.string() + " is a folder, not a file";
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [&](const std::string& message) {
                              return message.find(said) != std::string::npos;
                            }),
              folder ? 1 : 0);
    if (folder) continue;
    for (const std::string& message : messages) {
      EXPECT_EQ(message.find("Zoom levels"), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace engine_storage_test
