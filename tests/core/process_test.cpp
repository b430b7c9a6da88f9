// The real program started as its own process in a fresh installation
// folder, its windows found, typed into and closed through the X server the
// way a user and a window manager do: a page shown by the engine the program
// carries, start-up reports that a user holds open, a close at the end, the
// system asking the program to end, and what the engine leaves on disk.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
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

// The system's request to end is answered within this time, whatever the
// program is doing.
constexpr int kEndTimeoutMs = 5000;

// One thread spinning per core while it lives: a machine under load.
class BusyLoops {
 public:
  BusyLoops() {
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
      threads_.emplace_back([this] {
        while (!stop_) {
        }
      });
    }
  }
  ~BusyLoops() {
    stop_ = true;
    for (std::thread& thread : threads_) thread.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

// Whether the process has the library mapped (its name in the mapped files).
bool Maps(pid_t pid, const std::string& library) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find(library) != std::string::npos) return true;
  }
  return false;
}

// Puts a FIFO in place of the file.
void MakeFifo(const fs::path& path) {
  fs::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
}

class ProcessTest : public testing::Test {
 protected:
  // Starts the program in the folder and waits for the window with the caption.
  // A launcher given runs the program (its arguments name it).
  unsigned long StartAndWaitFor(const char* caption, std::vector<std::string> variables = {},
                                const char* launcher = KELVORANT_PROGRAM,
                                std::vector<std::string> arguments = {}) {
    program_.emplace(launcher, folder_->Path(), home_.empty() ? folder_->Path() : home_,
                     std::move(variables), std::move(arguments));
    unsigned long window = 0;
    WaitFor([&] { return (window = windows_.Find(program_->Pid(), caption)) != 0; },
            kStartTimeoutMs);
    return window;
  }
  // A fresh installation folder that has shown the notice a first run as root
  // shows.
  void NewInstallation() {
    folder_.emplace();
    folder_->MarkRootNoticeShown();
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
  static std::vector<std::string> ConfigEntries() { return ConfigEntriesIn("."); }
  static std::vector<std::string> ConfigEntriesIn(const fs::path& installation) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(installation / "config")) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::optional<TempInstallFolder> folder_;
  fs::path home_;  // the program's home folder when not the installation folder
  std::optional<Process> program_;
  ForeignWindows windows_;
};

TEST_F(ProcessTest, GoShowsThePageOrSaysWhyTheEngineCannotBeHad) {
  LoopbackHttpServer server;
  server.Serve("/page.html",
               "<html><head><title>Process page</title></head><body>A page.</body></html>");
  const struct {
    const char* name;
    bool webkit_broken;              // a WebKit library that is no library comes first
    const char* memfd_refused_with;  // the program runs where memfd_create is refused
    const char* wait_for;
  } rows[] = {
      {"the engine loads", false, nullptr, "Process page [Done]"},
      {"WebKit cannot be loaded", true, nullptr, kBoxCaption},
      {"memfd_create refused", false, "EPERM", "Process page [Done]"},
      {"memfd_create unknown", false, "ENOSYS", "Process page [Done]"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NewInstallation();
    std::vector<std::string> variables;
    if (row.webkit_broken) {
      const fs::path libraries = folder_->Path() / "broken-libraries";
      fs::create_directories(libraries);
      std::ofstream(libraries / "libwebkit2gtk-4.1.so.0") << "not a library";
      variables.push_back("LD_LIBRARY_PATH=" + libraries.string());
    }
    // Without memfd_create the module is copied to a private folder in the
    // runtime folder, and removed as soon as it is loaded.
    const fs::path runtime = folder_->Path() / "runtime";
    const auto module_copies = [&] {
      int copies = 0;
      for (const auto& entry : fs::directory_iterator(runtime)) {
        copies += entry.path().filename().string().rfind("kelvorant-engine", 0) == 0;
      }
      return copies;
    };
    if (row.memfd_refused_with) {
      fs::create_directory(runtime);
      fs::permissions(runtime, fs::perms::owner_all);
      variables.push_back("XDG_RUNTIME_DIR=" + runtime.string());
    }
    const unsigned long main_window =
        row.memfd_refused_with ? StartAndWaitFor(kMainCaption, variables, WITHOUT_MEMFD_LAUNCHER,
                                                 {row.memfd_refused_with, KELVORANT_PROGRAM})
                               : StartAndWaitFor(kMainCaption, variables);
    ASSERT_NE(main_window, 0u);
    windows_.TypeAndEnter(main_window, server.Url("/page.html"));
    unsigned long shown = 0;
    ASSERT_TRUE(WaitFor([&] { return (shown = windows_.Find(program_->Pid(), row.wait_for)); },
                        kStartTimeoutMs));
    if (row.memfd_refused_with) {
      EXPECT_EQ(module_copies(), 0);
    }
    // A program that died under the report would not end with exit code 0.
    if (row.webkit_broken) windows_.Close(shown);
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
    NewInstallation();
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

// Run as root, the first start in an installation says that pages are not
// confined before any window shows: the user's first address goes into the
// main window, not into the box. The next start says nothing.
TEST_F(ProcessTest, RunAsRootTheFirstStartSaysPagesAreNotConfinedBeforeTheWindowTakesKeys) {
  const bool as_root = geteuid() == 0;
  LoopbackHttpServer server;
  server.Serve("/page.html", "<html><head><title>Typed</title></head><body>A page.</body></html>");
  folder_.emplace();  // the notice never shown here
  for (const bool first_start : {true, false}) {
    SCOPED_TRACE(first_start ? "first start" : "next start");
    const bool notice = as_root && first_start;
    program_.emplace(KELVORANT_PROGRAM, folder_->Path(), folder_->Path());
    unsigned long box = 0, main_window = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
          box = windows_.Find(program_->Pid(), kBoxCaption);
          main_window = windows_.Find(program_->Pid(), kMainCaption);
          return box != 0 || main_window != 0;
        },
        kStartTimeoutMs));
    EXPECT_EQ(box != 0, notice);
    if (box != 0) {
      EXPECT_EQ(main_window, 0u) << "the main window waits for the notice";
      windows_.TypeAndEnter(box, "");
      ASSERT_TRUE(
          WaitFor([&] { return (main_window = windows_.Find(program_->Pid(), kMainCaption)); },
                  kStartTimeoutMs));
    }
    windows_.TypeAndEnter(main_window, server.Url("/page.html"));
    ASSERT_TRUE(WaitFor([&] { return windows_.Find(program_->Pid(), "Typed [Done]") != 0; },
                        kStartTimeoutMs))
        << "the address typed first went elsewhere";
    // The engine is up: a notice that came with it would be on the screen now.
    EXPECT_EQ(windows_.Find(program_->Pid(), kBoxCaption), 0u);
    windows_.Close(main_window);
    EXPECT_TRUE(EndsWithExitCodeZero());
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
    NewInstallation();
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

// The engine's code loads beside the toolkit without a deadlock: started with
// the pointer resting where the main window appears or away from it, with a
// key pressed at once or none, with the browser window shown at start or not,
// with every core busy until the engine is loaded, each start draws its main
// window, loads the engine, and ends within five seconds of the system's
// request, saving the run (which a window thread that is stuck cannot do).
TEST_F(ProcessTest, EveryStartComesUpWhereverThePointerRestsAndEndsWhenAsked) {
  LoopbackHttpServer server;
  server.Serve("/page.html", "<html><head><title>Start page</title></head><body>x</body></html>");
  std::optional<wxRect> main_rect;  // where the main window appears, from the first start
  constexpr int kStarts = 20;
  for (int start = 0; start < kStarts; ++start) {
    const bool pointer_over = (start & 1) != 0 && main_rect;
    const bool key_at_once = (start & 2) != 0;
    const bool browser_at_start = (start & 4) != 0;
    SCOPED_TRACE("start " + std::to_string(start) + (pointer_over ? ", pointer over" : "") +
                 (key_at_once ? ", key at once" : "") +
                 (browser_at_start ? ", browser window at start" : ""));
    NewInstallation();
    if (browser_at_start) {
      Bytes settings = {'0', '1', '1'};
      const Bytes template_bytes = folder_->ReadBytes("config/template.cfg");
      settings.insert(settings.end(), template_bytes.begin(), template_bytes.end());
      folder_->WriteBytes("config/Kelvorant.cfg", settings);
    }
    // Over the middle of the strip, or over its row of picture buttons.
    windows_.MovePointer(!pointer_over      ? wxPoint(5, 5)
                         : (start & 8) != 0 ? wxPoint(main_rect->x + main_rect->width / 2,
                                                      main_rect->y + main_rect->height / 2)
                                            : wxPoint(main_rect->x + main_rect->width / 4,
                                                      main_rect->y + main_rect->height * 3 / 4));
    std::optional<BusyLoops> load(std::in_place);
    const unsigned long main_window = StartAndWaitFor(kMainCaption);
    ASSERT_NE(main_window, 0u);
    if (key_at_once) windows_.TypeAndEnter(main_window, server.Url("/page.html"));
    EXPECT_TRUE(WaitFor([&] { return Maps(program_->Pid(), "libwebkit2gtk-4."); }, kStartTimeoutMs))
        << "the engine never loaded";
    EXPECT_TRUE(WaitFor([&] { return windows_.Drawn(main_window); }, kStartTimeoutMs))
        << "the main window was never drawn";
    load.reset();
    if (!main_rect) main_rect = windows_.ScreenRect(main_window);

    program_->Signal(SIGTERM);
    EXPECT_TRUE(WaitFor([&] { return !program_->Running(); }, kEndTimeoutMs))
        << "still running 5 s after SIGTERM";
    EXPECT_EQ(program_->ExitCode(), 0) << "the run was not saved";
    program_.reset();
  }
}

// A window thread that is stuck (here: in the engine's load, which a preloaded
// library never lets return) cannot answer the system's request to end: the
// process still ends within five seconds, as the signal ends a program that
// does not handle it, says so, and leaves the state files as they were.
TEST_F(ProcessTest, AStuckWindowThreadStillEndsWithinFiveSecondsOfTheSystemsRequest) {
  NewInstallation();
  const fs::path mark = folder_->Path() / "stuck";
  const fs::path errors = folder_->Path() / "errors.txt";
  const std::vector<std::string> files = ConfigEntriesIn(folder_->Path());
  const Bytes history = folder_->ReadBytes("config/history.cfg");
  const Bytes settings = folder_->ReadBytes("config/Kelvorant.cfg");
  const Bytes page_count = folder_->ReadBytes("config/stat.cfg");
  // The sanitizers' runtime does not come first where a library is preloaded.
  const char* asan = std::getenv("ASAN_OPTIONS");
  program_.emplace(
      KELVORANT_PROGRAM, folder_->Path(), folder_->Path(),
      std::vector<std::string>{
          std::string("LD_PRELOAD=") + STUCK_ENGINE_LOAD, "STUCK_ENGINE_MARK=" + mark.string(),
          std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":verify_asan_link_order=0"},
      std::vector<std::string>{}, errors);
  ASSERT_TRUE(WaitFor([&] { return fs::exists(mark); }, kStartTimeoutMs))
      << "the engine's load never began";
  EXPECT_NE(windows_.Find(program_->Pid(), kMainCaption), 0u) << "the window comes first";

  program_->Signal(SIGTERM);
  EXPECT_TRUE(WaitFor([&] { return !program_->Running(); }, kEndTimeoutMs))
      << "still running 5 s after SIGTERM";
  EXPECT_EQ(program_->EndingSignal(), SIGTERM);
  std::ifstream error_text(errors);
  const std::string said((std::istreambuf_iterator<char>(error_text)),
                         std::istreambuf_iterator<char>());
  EXPECT_NE(said.find("The window did not answer the request to end"), std::string::npos) << said;
  EXPECT_EQ(ConfigEntriesIn(folder_->Path()), files) << "no temporary file is left";
  EXPECT_EQ(folder_->ReadBytes("config/history.cfg"), history);
  EXPECT_EQ(folder_->ReadBytes("config/Kelvorant.cfg"), settings);
  EXPECT_EQ(folder_->ReadBytes("config/stat.cfg"), page_count);
  program_.reset();
}

// What pages store outlives the program, closed or crashed: a cookie with a
// day's lifetime comes back to its site and the site's local storage holds
// what it put there. Both stay in the installation folder beside the
// browser's state, the engine's cache goes to the user's cache folder under
// our name, each folder for the user alone, and nothing goes to a folder named
// after the program file.
TEST_F(ProcessTest, WhatPagesStoreOutlivesTheProgramInTheInstallationFolder) {
  LoopbackHttpServer server;  // one origin for every run
  LoopbackResponse first;
  first.headers = {"Content-Type: text/html; charset=utf-8",
                   "Set-Cookie: sid=kept-by-the-browser; Max-Age=86400; Path=/"};
  first.body =
      "<html><head><title>First</title><script>localStorage.setItem('note', 'stored');"
      "</script></head><body>1</body></html>";
  server.Serve("/first.html", first);
  server.Serve("/second.html",
               "<html><head><script>document.title = 'Second ' + localStorage.getItem('note');"
               "</script></head><body>2</body></html>");
  for (const bool crash : {false, true}) {
    SCOPED_TRACE(crash ? "the first run is killed" : "the first run is closed");
    NewInstallation();
    home_ = folder_->Path() / "home";
    fs::create_directory(home_);
    const std::vector<std::string> variables = {
        "XDG_CACHE_HOME=" + (home_ / ".cache").string(),
        "XDG_DATA_HOME=" + (home_ / ".local/share").string(),
        "XDG_CONFIG_HOME=" + (home_ / ".config").string()};

    unsigned long main_window = StartAndWaitFor(kMainCaption, variables);
    ASSERT_NE(main_window, 0u);
    windows_.TypeAndEnter(main_window, server.Url("/first.html"));
    ASSERT_TRUE(WaitFor([&] { return windows_.Find(program_->Pid(), "First [Done]") != 0; },
                        kStartTimeoutMs));
    if (crash) {
      program_->Signal(SIGKILL);
      ASSERT_TRUE(WaitFor([&] { return !program_->Running(); }, kStartTimeoutMs));
    } else {
      windows_.Close(main_window);
      ASSERT_TRUE(EndsWithExitCodeZero());
    }

    main_window = StartAndWaitFor(kMainCaption, variables);
    ASSERT_NE(main_window, 0u);
    windows_.TypeAndEnter(main_window, server.Url("/second.html"));
    EXPECT_TRUE(WaitFor([&] { return windows_.Find(program_->Pid(), "Second stored [Done]") != 0; },
                        kStartTimeoutMs))
        << "the site's local storage is lost";
    const std::vector<std::string> heads = server.RequestHeads();
    const auto second = std::find_if(heads.rbegin(), heads.rend(), [](const std::string& head) {
      return head.rfind("GET /second.html ", 0) == 0;
    });
    ASSERT_NE(second, heads.rend());
    EXPECT_NE(second->find("\r\nCookie: sid=kept-by-the-browser"), std::string::npos) << *second;
    windows_.Close(main_window);
    EXPECT_TRUE(EndsWithExitCodeZero());
    program_.reset();

    const auto private_folder = [](const fs::path& folder) {
      return fs::is_directory(folder) &&
             (fs::status(folder).permissions() & fs::perms::all) == fs::perms::owner_all;
    };
    EXPECT_TRUE(private_folder(folder_->Path() / "webdata"));
    EXPECT_TRUE(fs::is_regular_file(folder_->Path() / "webdata/cookies.sqlite"));
    EXPECT_TRUE(private_folder(home_ / ".cache/kelvorant"));
    for (const auto& entry : fs::recursive_directory_iterator(home_)) {
      EXPECT_NE(entry.path().filename().string(), "Kelvorant b16") << entry.path();
    }
  }
  home_.clear();
}

// For each sandboxed page process the engine makes a folder in ".flatpak" of
// the runtime folder, where the desktop's portals look: the program removes
// its own when it ends, closed or asked to end by the system, and leaves those
// of other programs alone.
TEST_F(ProcessTest, TheEnginesSandboxFoldersGoWithTheProgram) {
  LoopbackHttpServer server;
  server.Serve("/page.html", "<html><head><title>Page</title></head><body>x</body></html>");
  for (const bool system_request : {false, true}) {
    SCOPED_TRACE(system_request ? "SIGTERM" : "closed");
    NewInstallation();
    const fs::path runtime = folder_->Path() / "runtime";
    const fs::path sandboxes = runtime / ".flatpak";
    const auto make_sandbox_folder = [&](const std::string& name) {
      fs::create_directories(sandboxes / name);
      std::ofstream(sandboxes / name / "bwrapinfo.json") << "{}";
    };
    // Another program's engine (the process id 1 is never ours) and flatpak's own.
    make_sandbox_folder("webkit-1-4");
    make_sandbox_folder("3141592");
    fs::permissions(runtime, fs::perms::owner_all);

    const unsigned long main_window =
        StartAndWaitFor(kMainCaption, {"XDG_RUNTIME_DIR=" + runtime.string()});
    ASSERT_NE(main_window, 0u);
    const std::string ours = "webkit-" + std::to_string(program_->Pid()) + "-";
    // A process whose id begins with ours is another.
    const std::string longer_id = "webkit-" + std::to_string(program_->Pid()) + "7-4";
    make_sandbox_folder(longer_id);
    windows_.TypeAndEnter(main_window, server.Url("/page.html"));
    ASSERT_TRUE(WaitFor([&] { return windows_.Find(program_->Pid(), "Page [Done]") != 0; },
                        kStartTimeoutMs));
    const auto names = [&] {
      std::vector<std::string> found;
      for (const auto& entry : fs::directory_iterator(sandboxes)) {
        found.push_back(entry.path().filename().string());
      }
      std::sort(found.begin(), found.end());
      return found;
    };
    const std::vector<std::string> during = names();
    if (std::none_of(during.begin(), during.end(),
                     [&](const std::string& name) { return name.rfind(ours, 0) == 0; })) {
      GTEST_SKIP() << "the engine's sandbox does not run here";
    }
    if (system_request) {
      program_->Signal(SIGTERM);
    } else {
      windows_.Close(main_window);
    }
    EXPECT_TRUE(EndsWithExitCodeZero());
    EXPECT_EQ(names(), (std::vector<std::string>{"3141592", "webkit-1-4", longer_id}));
    program_.reset();
  }
}

}  // namespace
