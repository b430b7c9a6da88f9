// The close sequence's writes: what another run saved meanwhile is kept, runs
// take turns, and a write that fails leaves every file as it was.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "browser/core/StateFiles.h"
#include "platform/errors.h"
#include "platform/folderlock.h"
#include "platform/winpath.h"
#include "state_files_fixture.h"
#include "support/temp_folder.h"

namespace {

using namespace state_files_test;

// The I/O code `action` raises while no file may grow at all, a limit that
// holds for root too (unlike a read-only folder); 0 when it raises none.
int InOutCodeWithoutRoomToWrite(const std::function<void()>& action) {
  rlimit saved;
  if (getrlimit(RLIMIT_FSIZE, &saved) != 0) return -1;
  rlimit limited = saved;
  limited.rlim_cur = 0;
  const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  if (setrlimit(RLIMIT_FSIZE, &limited) != 0) return -1;
  int code = 0;
  try {
    action();
  } catch (const EInOutError& e) {
    code = e.ErrorCode();
  } catch (...) {
    code = -1;
  }
  // Nothing may report before the limit is lifted: a log file could not grow.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous_handler);
  return code;
}

// ---- the close sequence on a shared installation ----

TEST_F(StateFilesTest, TheCloseKeepsWhatAnotherRunSavedMeanwhile) {
  WriteFile(kHistoryOnDisk, BytesOf("A\366"));
  WriteFile(kPageCountOnDisk, {5, 0, 0, 0});
  // Both runs start from the same files: A and the current entry, count 5.
  History first{""}, second{""};
  ReadHistory(first);
  ReadHistory(second);
  const size_t run_start = first.size();
  first.push_back("X");
  second.push_back("Y");

  WritePageCountAtClose(6, 1);
  WriteHistoryAtClose(first, run_start);
  WritePageCountAtClose(6, 1);
  WriteHistoryAtClose(second, run_start);

  EXPECT_EQ(ReadPageCount(), 7) << "each run's page is counted";
  History next{""};
  ReadHistory(next);
  EXPECT_EQ(next, (History{"A", "", "X", "", "Y", ""})) << "each run's entry is kept";
}

TEST_F(StateFilesTest, TheCloseWritesWhatTheRunKnowsWhereAFileCannotBeReadNow) {
  const struct {
    const char* name;
    std::optional<Bytes> page_count;  // nullopt: missing
    std::optional<Bytes> history;
    int32_t count_after;
    Bytes history_after;
  } cases[] = {
      {"both readable", Bytes{5, 0, 0, 0}, BytesOf("A\366"), 6, BytesOf("A\344\344C\366")},
      {"both missing", std::nullopt, std::nullopt, 9, BytesOf("S\344\344C\366")},
      {"page count cut short", Bytes{5, 0}, BytesOf("A\366"), 9, BytesOf("A\344\344C\366")},
      {"page count wraps", Bytes{0xFF, 0xFF, 0xFF, 0x7F}, BytesOf("\366"), INT32_MIN,
       BytesOf("\344\344C\366")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(kPageCountOnDisk);
    fs::remove(kHistoryOnDisk);
    fs::remove("config/History.cfg");  // the close's spelling, made where none existed
    if (c.page_count) WriteFile(kPageCountOnDisk, *c.page_count);
    if (c.history) WriteFile(kHistoryOnDisk, *c.history);
    // The run holds S and its current entry from the start, then went to C,
    // and counted 9 pages in all.
    WritePageCountAtClose(9, 1);
    WriteHistoryAtClose({"S", "", "C"}, 2);
    EXPECT_EQ(ReadFile(kPageCountOnDisk).size(), 4u);
    EXPECT_EQ(ReadPageCount(), c.count_after);
    EXPECT_EQ(ReadFile(platform::ResolveFileName(kHistoryFile)), c.history_after);
  }
}

// Whether a thread of this process waits: asleep between tries of a lock, or
// in a call that takes one.
bool ThreadWaits(pid_t thread) {
  std::ifstream file("/proc/self/task/" + std::to_string(thread) + "/syscall");
  long call = -1;
  if (!(file >> call)) return false;  // "running"
  return call == SYS_nanosleep || call == SYS_clock_nanosleep || call == SYS_flock ||
         call == SYS_fcntl;
}

TEST_F(StateFilesTest, RunsTakeTurnsAtTheClose) {
  WriteFile(kPageCountOnDisk, {5, 0, 0, 0});
  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t other_run = fork();
  ASSERT_GE(other_run, 0);
  if (other_run == 0) {
    // Another run in the middle of its close: it holds the lock until this
    // run's close has been seen waiting, then saves its count of 100.
    const platform::FolderLock lock(kStateFolder);
    const char held = lock.Held() ? 'y' : 'n';
    if (write(ready[1], &held, 1) != 1) _exit(2);
    char told = 0;
    if (read(go[0], &told, 1) != 1) _exit(3);
    WritePageCount(100);
    _exit(0);
  }
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  EXPECT_EQ(held, 'y');
  std::atomic<pid_t> closing{0};
  std::atomic<bool> closed{false};
  std::thread close([&] {
    closing = static_cast<pid_t>(syscall(SYS_gettid));
    WritePageCountAtClose(6, 1);
    closed = true;
  });
  // A close that does not wait for the lock ends first, with its count
  // overwritten by the other run's.
  while (!closed && !(closing != 0 && ThreadWaits(closing))) usleep(1000);
  const bool waited = !closed;
  EXPECT_TRUE(waited) << "this close went ahead while the other run held the lock";
  ASSERT_EQ(write(go[1], "g", 1), 1);
  close.join();
  int status = 0;
  waitpid(other_run, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadPageCount(), 101) << "this close waited for the other one and added to its count";
  for (int end : {ready[0], ready[1], go[0], go[1]}) ::close(end);
}

TEST_F(StateFilesTest, EveryWriterKeepsTheOldFileWhenWritingFails) {
  WriteFile(kSettingsOnDisk, BytesOf("02yOLD TEMPLATE"));
  WriteFile(kTemplateOnDisk, BytesOf("NEW TEMPLATE"));
  WriteFile(kHistoryOnDisk, BytesOf("old\344older\366"));
  WriteFile(kPageCountOnDisk, {1, 2, 3, 4, 5, 6, 7, 8});
  const auto before = ConfigFolder();

  const struct {
    const char* name;
    std::function<void()> action;
  } cases[] = {
      {"RewriteSettings", [] { RewriteSettings(5, 'n'); }},
      {"ToggleMenuState", [] { ToggleSettingsMenuState(5, 'n', [](char) {}); }},
      {"WriteHistory", [] { WriteHistory({"new"}); }},
      {"ResetHistoryFile", [] { ResetHistoryFile(); }},
      {"WritePageCount", [] { WritePageCount(7); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A file too large for the process (EFBIG) has no code of its own.
    EXPECT_EQ(InOutCodeWithoutRoomToWrite(c.action), 31);
    EXPECT_EQ(ConfigFolder(), before);
  }
}

// A file in place of the folder is named, for readers and writers alike; a
// missing folder is the run-time's "Invalid filename".
TEST_F(StateFilesTest, WritersNeedTheConfigFolder) {
  fs::remove("config");
  WriteFile("config", BytesOf("a file, not a folder"));
  const std::function<void()> writers[] = {
      [] { WriteHistory({"new"}); },
      [] { ResetHistoryFile(); },
      [] { WritePageCount(7); },
  };
  const std::function<void()> readers_and_closers[] = {
      [] { ReadSettings(); },
      [] { ReadPageCount(); },
      [] {
        std::vector<std::string> history(1);
        ReadHistory(history);
      },
      [] { RewriteSettings(1, '0'); },
      [] {
        WriteHistoryAtClose({"", "new"}, 1);
      },
      [] { WritePageCountAtClose(1, 1); },
  };
  const std::string said = "config is a file, not a folder: " + fs::absolute("config").string();
  const auto expect_said = [&](const std::function<void()>& action) {
    try {
      action();
      ADD_FAILURE() << "no error";
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message(), said);
    }
  };
  for (const auto& write : writers) expect_said(write);
  for (const auto& action : readers_and_closers) expect_said(action);
  EXPECT_EQ(ReadFile("config"), BytesOf("a file, not a folder"));

  fs::remove("config");
  for (const auto& write : writers) ExpectInOutError(write, 3);
  EXPECT_FALSE(fs::exists("config"));
}

}  // namespace
