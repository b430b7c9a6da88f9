// The real program started as its own process in a fresh installation
// folder, its windows found, typed into and closed through the X server the
// way a user and a window manager do: a page shown by the engine the program
// carries, start-up reports that a user holds open, a close at the end, and
// the system asking the program to end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "browser/core/StateFiles.h"
#include "support/child_process.h"
#include "support/foreign_windows.h"
#include "support/install_folder.h"
#include "support/loopback_http.h"
#include "support/wait.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

constexpr int kStartTimeoutMs = 20000;  // the program brings up its web engine
constexpr char kMainCaption[] = "Kelvorant Beta 1.6";
constexpr char kBoxCaption[] = "Kelvorant b16";  // message boxes carry the program's name

// Puts a FIFO in place of the file.
void MakeFifo(const fs::path& path) {
  fs::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
}

class ProcessTest : public testing::Test {
 protected:
  // Starts the program in the folder and waits for the window with the caption.
  unsigned long StartAndWaitFor(const char* caption, std::vector<std::string> variables = {}) {
    program_.emplace(KELVORANT_PROGRAM, folder_->Path(), folder_->Path(), std::move(variables));
    unsigned long window = 0;
    WaitFor([&] { return (window = windows_.Find(program_->Pid(), caption)) != 0; },
            kStartTimeoutMs);
    return window;
  }
  bool EndsWithExitCodeZero() {
    if (!WaitFor([&] { return !program_->Running(); }, kStartTimeoutMs)) return false;
    return program_->ExitCode() == 0;
  }
  // The history file the close sequence writes after a run without navigation:
  // what it held, behind the run's own empty entry.
  static Bytes HistoryAfterAnIdleRun() {
    std::vector<std::string> history(1);
    ReadHistory(history);
    const std::vector<uint8_t> bytes = HistoryFileBytes(history);
    return Bytes(bytes.begin(), bytes.end());
  }
  static std::vector<std::string> ConfigEntries() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("config")) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::optional<TempInstallFolder> folder_;
  std::optional<Process> program_;
  ForeignWindows windows_;
};

TEST_F(ProcessTest, GoShowsThePageOrSaysWhyTheEngineCannotBeHad) {
  LoopbackHttpServer server;
  server.Serve("/page.html",
               "<html><head><title>Process page</title></head><body>A page.</body></html>");
  const struct {
    const char* name;
    bool webkit_broken;  // a WebKit library that is no library comes first
    const char* wait_for;
  } rows[] = {
      {"the engine loads", false, "Process page [Done]"},
      {"WebKit cannot be loaded", true, kBoxCaption},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    folder_.emplace();
    std::vector<std::string> variables;
    if (row.webkit_broken) {
      const fs::path libraries = folder_->Path() / "broken-libraries";
      fs::create_directories(libraries);
      std::ofstream(libraries / "libwebkit2gtk-4.0.so.37") << "not a library";
      variables.push_back("LD_LIBRARY_PATH=" + libraries.string());
    }
    const unsigned long main_window = StartAndWaitFor(kMainCaption, variables);
    ASSERT_NE(main_window, 0u);
    windows_.TypeAndEnter(main_window, server.Url("/page.html"));
    unsigned long shown = 0;
    ASSERT_TRUE(WaitFor([&] { return (shown = windows_.Find(program_->Pid(), row.wait_for)); },
                        kStartTimeoutMs));
    if (row.webkit_broken) {
      EXPECT_FALSE(WaitFor([&] { return !program_->Running(); }, 1000)) << "the program died";
      windows_.Close(shown);
    }
    windows_.Close(main_window);
    EXPECT_TRUE(EndsWithExitCodeZero());
    program_.reset();
  }
}

TEST_F(ProcessTest, AStartUpReportHeldOpenLeavesTheProgramRunningAndItEndsCleanly) {
  const struct {
    const char* name;
    std::function<void(TempInstallFolder&)> break_folder;
  } rows[] = {
      {"no page count", [](auto& f) { fs::remove(f.Path() / "config/stat.cfg"); }},
      {"no history", [](auto& f) { fs::remove(f.Path() / "config/history.cfg"); }},
      {"no skin folder", [](auto& f) { fs::remove_all(f.Path() / "imgs"); }},
      {"settings 0x1",
       [](auto& f) {
         f.WriteBytes("config/Kelvorant.cfg", {'0', 'x', '1'});
       }},
      {"settings 02",
       [](auto& f) {
         f.WriteBytes("config/Kelvorant.cfg", {'0', '2'});
       }},
      {"show at start without the header picture",
       [](auto& f) {
         f.WriteBytes("config/Kelvorant.cfg", {'0', '2', '1'});
         fs::remove(f.Path() / "imgs/big-bgimg.bmp");
       }},
      // Files that would hold the program before its first window (nobody
      // writes into the FIFO) are refused like unreadable ones.
      {"history a FIFO", [](auto& f) { MakeFifo(f.Path() / "config/history.cfg"); }},
      {"page count a link to a FIFO",
       [](auto& f) {
         MakeFifo(f.Path() / "config/pipe");
         fs::remove(f.Path() / "config/stat.cfg");
         fs::create_symlink("pipe", f.Path() / "config/stat.cfg");
       }},
      {"skin picture a FIFO", [](auto& f) { MakeFifo(f.Path() / "imgs/bgimg.bmp"); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    folder_.emplace();
    row.break_folder(*folder_);
    const unsigned long box = StartAndWaitFor(kBoxCaption);
    ASSERT_NE(box, 0u) << "no report";
    // Longer than a surf-clock period with the box open.
    EXPECT_FALSE(WaitFor([&] { return !program_->Running(); }, 1500)) << "the program died";
    windows_.Close(box);
    unsigned long main_window = 0;
    ASSERT_TRUE(
        WaitFor([&] { return (main_window = windows_.Find(program_->Pid(), kMainCaption)); },
                kStartTimeoutMs));
    windows_.Close(main_window);
    EXPECT_TRUE(EndsWithExitCodeZero());
    program_.reset();
  }
}

TEST_F(ProcessTest, TheSystemAskingTheProgramToEndSavesTheRun) {
  const struct {
    const char* name;
    Bytes settings;
    const char* wait_for;
    int signal;
  } rows[] = {
      {"SIGTERM", {'0', '1', '0'}, kMainCaption, SIGTERM},
      {"SIGINT", {'0', '1', '0'}, kMainCaption, SIGINT},
      // "Invalid parameter in Kelvorant.cfg: 7" is open in its nested loop.
      {"SIGTERM into a message box", {'0', '7', '0'}, kBoxCaption, SIGTERM},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    folder_.emplace();
    folder_->WriteBytes("config/Kelvorant.cfg", row.settings);
    const Bytes history = HistoryAfterAnIdleRun();
    const Bytes page_count = folder_->ReadBytes("config/stat.cfg");
    ASSERT_NE(StartAndWaitFor(row.wait_for), 0u);
    program_->Signal(row.signal);
    EXPECT_TRUE(EndsWithExitCodeZero());
    EXPECT_EQ(folder_->ReadBytes("config/history.cfg"), history) << "the run's history is saved";
    EXPECT_EQ(folder_->ReadBytes("config/stat.cfg"), page_count);
    Bytes settings = row.settings;
    const Bytes template_bytes = folder_->ReadBytes("config/template.cfg");
    settings.insert(settings.end(), template_bytes.begin(), template_bytes.end());
    EXPECT_EQ(folder_->ReadBytes("config/Kelvorant.cfg"), settings);
    EXPECT_EQ(ConfigEntries(), (std::vector<std::string>{"Kelvorant.cfg", "history.cfg", "stat.cfg",
                                                         "template.cfg"}))
        << "no temporary file is left";
    program_.reset();
  }
}

}  // namespace
