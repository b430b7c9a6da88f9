// Start-up of the browser beside two floors and surf (the lightest browser on
// the same engine), started in turn against a page on a loopback server under
// the current X display. The floors are the least a plain GTK 3 program does
// to show a text entry, and the least a WebKitGTK program does to show a page
// given on its command line.
// The browser runs as a user starts it: the main window shows, the address is
// typed 0.5 s later (the typing not counted) and sent with Enter; its page
// figure is the time to the window shown plus Enter to "[Done]". Then the
// proportional set size (PSS) of the whole process tree a moment after the
// page, and Enter to "[Done]" of a second page on the running program. A
// second run sends the address as soon as the window shows, before its first
// paint: the worst case. Every program starts with the pointer resting where
// the browser's main window appears. Prints the medians, their ratios to the floors and to
// surf, and whether each start-up target is met.
//   bench_startup <installation folder> [runs] [surf program]
// Children start without a session bus (DBUS_SESSION_BUS_ADDRESS unset), as
// under a bare X server; KEEP_SESSION_BUS=1 keeps the caller's.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/install_folder.h"
#include "support/loopback_http.h"
#include "support/temp_folder.h"
#include "support/x11_property.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr char kPageTitle[] = "Startup bench page";
constexpr char kNextPageTitle[] = "Next bench page";
// The leak check: pages 3 to kPagesInARow after the first two, each a page of
// its own ("/row/<n>.html", titled "Row page <n>"), one after another.
constexpr int kPagesInARow = 50;
constexpr char kEntryFloorTitle[] = "Entry floor";
constexpr auto kTimeout = std::chrono::seconds(30);
constexpr auto kSettle = std::chrono::milliseconds(1500);
// How long a user looks at the main window before Enter sends the address.
constexpr auto kUserPause = std::chrono::milliseconds(500);
// A user who types a short address before Enter.
constexpr auto kTypingPause = std::chrono::milliseconds(1500);

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

int IgnoreError(Display*, XErrorEvent*) { return 0; }

class XScreenDriver {
 public:
  XScreenDriver() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) throw std::runtime_error("no X display (run under xvfb-run)");
    XSetErrorHandler(IgnoreError);
  }
  ~XScreenDriver() { XCloseDisplay(display_); }

  // A shown top-level window of pid whose title passes; 0 when there is none.
  Window Find(pid_t pid, const std::function<bool(const std::string&)>& title_passes) {
    return FindShownWindow(display_, pid, title_passes);
  }

  // Replaces the focused box's text and presses Enter.
  void Type(Window window, const std::string& text) { TypeAndEnter(display_, window, text); }

  // The middle of the window on the screen.
  std::pair<int, int> Middle(Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window, &attributes);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x + attributes.width / 2, y + attributes.height / 2};
  }
  // Leaves the pointer resting at a point of the screen.
  void MovePointer(std::pair<int, int> point) {
    XTestFakeMotionEvent(display_, -1, point.first, point.second, CurrentTime);
    XSync(display_, False);
  }

 private:
  Display* display_;
};

// The process and its descendants, from /proc.
std::vector<pid_t> ProcessTree(pid_t root) {
  std::map<pid_t, std::vector<pid_t>> children;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state;
    pid_t parent;
    rest >> state >> parent;
    children[parent].push_back(std::stoi(name));
  }
  std::vector<pid_t> tree{root};
  for (size_t i = 0; i < tree.size(); ++i) {
    for (pid_t child : children[tree[i]]) tree.push_back(child);
  }
  return tree;
}

double TreePssMegabytes(pid_t root) {
  long kilobytes = 0;
  for (pid_t pid : ProcessTree(root)) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(rollup, line)) {
      if (line.rfind("Pss:", 0) == 0) kilobytes += std::stol(line.substr(4));
    }
  }
  return static_cast<double>(kilobytes) / 1024.0;
}

void KillTree(pid_t root) {
  const std::vector<pid_t> tree = ProcessTree(root);
  for (pid_t pid : tree) kill(pid, SIGKILL);
  waitpid(root, nullptr, 0);
}

pid_t Spawn(const std::vector<std::string>& arguments, const fs::path& folder,
            const fs::path& home) {
  std::vector<std::string> variables = {"HOME=" + home.string()};
  const bool keep_bus = getenv("KEEP_SESSION_BUS") != nullptr;
  for (char** v = environ; *v != nullptr; ++v) {
    if (std::strncmp(*v, "HOME=", 5) == 0) continue;
    if (!keep_bus && std::strncmp(*v, "DBUS_SESSION_BUS_ADDRESS=", 25) == 0) continue;
    variables.push_back(*v);
  }
  std::vector<char*> env;
  for (std::string& v : variables) env.push_back(v.data());
  env.push_back(nullptr);
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, copies[0].c_str(), &actions, nullptr, argv.data(), env.data()) != 0)
    pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// One run's figures; 0 where the run does not measure one.
struct Sample {
  double shown_ms = 0;
  // Start to "[Done]" of the first page; for the browser the window shown
  // plus Enter to "[Done]", the typing and the user's pause taken off.
  double page_ms = 0;
  double pss_mb = 0;
  // The browser's Enter to "[Done]" of the first page, and of a second page
  // on the running program.
  double enter_to_done_ms = 0;
  double next_page_ms = 0;
  // The tree's PSS after kPagesInARow pages in a row.
  double pss_after_row_mb = 0;
};

// Polls until a window passes; the time since start, or nothing on time-out.
std::optional<Clock::time_point> WaitForWindow(
    XScreenDriver& screen, pid_t pid, const std::function<bool(const std::string&)>& passes,
    Window* window = nullptr) {
  const Clock::time_point deadline = Clock::now() + kTimeout;
  while (Clock::now() < deadline) {
    if (Window found = screen.Find(pid, passes)) {
      if (window) *window = found;
      return Clock::now();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return std::nullopt;
}

std::function<bool(const std::string&)> TitleIs(const std::string& expected) {
  return [expected](const std::string& title) { return title == expected; };
}

// When the browser's first Enter comes.
enum class FirstEnter {
  kAfterUserPause,    // kUserPause after the main window shows, as a user types
  kAfterTypingPause,  // kTypingPause after it: a short address typed first
  kAtOnce,            // as soon as it shows, before its first paint: the worst case
};

// The tree's PSS once the first page has settled, then Enter to "[Done]" of a
// second page, then the PSS once the rest of the row of pages has loaded and
// settled; false on time-out.
bool MeasureRunningProgram(XScreenDriver& screen, pid_t pid, Window main_window,
                           const std::string& next_url, const std::string& row_url,
                           Sample& sample) {
  std::this_thread::sleep_for(kSettle);
  sample.pss_mb = TreePssMegabytes(pid);
  screen.Type(main_window, next_url);
  const Clock::time_point entered = Clock::now();
  const auto next = WaitForWindow(screen, pid, TitleIs(std::string(kNextPageTitle) + " [Done]"));
  if (!next) return false;
  sample.next_page_ms = Milliseconds(*next - entered);
  for (int page = 3; page <= kPagesInARow; ++page) {
    screen.Type(main_window, row_url + std::to_string(page) + ".html");
    if (!WaitForWindow(screen, pid, TitleIs("Row page " + std::to_string(page) + " [Done]"))) {
      return false;
    }
  }
  std::this_thread::sleep_for(kSettle);
  sample.pss_after_row_mb = TreePssMegabytes(pid);
  return true;
}

// Where the browser's main window appears (learnt from the first run): every
// program starts with the pointer resting there, as after a double-click on a
// launcher under it.
std::optional<std::pair<int, int>> main_window_middle;

std::optional<Sample> RunKelvorant(XScreenDriver& screen, const fs::path& folder,
                                   const fs::path& home, const std::string& url,
                                   const std::string& next_url, const std::string& row_url,
                                   FirstEnter first_enter) {
  const Clock::time_point start = Clock::now();
  const pid_t pid = Spawn({(folder / "Kelvorant b16").string()}, folder, home);
  if (pid == 0) return std::nullopt;
  std::optional<Sample> sample;
  Window main_window = 0;
  const auto shown = WaitForWindow(screen, pid, TitleIs("Kelvorant Beta 1.6"), &main_window);
  if (shown && !main_window_middle) main_window_middle = screen.Middle(main_window);
  if (shown) {
    if (first_enter != FirstEnter::kAtOnce) {
      std::this_thread::sleep_until(
          *shown + (first_enter == FirstEnter::kAfterUserPause ? kUserPause : kTypingPause));
    }
    screen.Type(main_window, url);
    const Clock::time_point entered = Clock::now();
    const auto done = WaitForWindow(screen, pid, TitleIs(std::string(kPageTitle) + " [Done]"));
    if (done) {
      sample = Sample{};
      sample->shown_ms = Milliseconds(*shown - start);
      sample->enter_to_done_ms = Milliseconds(*done - entered);
      sample->page_ms = sample->shown_ms + sample->enter_to_done_ms;
      if (first_enter != FirstEnter::kAtOnce &&
          !MeasureRunningProgram(screen, pid, main_window, next_url, row_url, *sample)) {
        sample.reset();
      }
    }
  }
  KillTree(pid);
  return sample;
}

// A program that shows its first window titled title; the time it takes.
std::optional<Sample> RunToWindow(XScreenDriver& screen, const std::vector<std::string>& arguments,
                                  const std::string& title, const fs::path& folder,
                                  const fs::path& home) {
  const Clock::time_point start = Clock::now();
  const pid_t pid = Spawn(arguments, folder, home);
  if (pid == 0) return std::nullopt;
  std::optional<Sample> sample;
  if (const auto shown = WaitForWindow(screen, pid, TitleIs(title))) {
    sample = Sample{};
    sample->shown_ms = Milliseconds(*shown - start);
  }
  KillTree(pid);
  return sample;
}

// A program given the page's address on its command line: its window shown,
// its page done (the title passes page_done) and its tree's PSS after that.
std::optional<Sample> RunToPage(XScreenDriver& screen, const std::vector<std::string>& arguments,
                                const std::function<bool(const std::string&)>& page_done,
                                const fs::path& folder, const fs::path& home) {
  const Clock::time_point start = Clock::now();
  const pid_t pid = Spawn(arguments, folder, home);
  if (pid == 0) return std::nullopt;
  std::optional<Sample> sample;
  const auto shown = WaitForWindow(screen, pid, [](const std::string&) { return true; });
  if (shown) {
    if (const auto done = WaitForWindow(screen, pid, page_done)) {
      std::this_thread::sleep_for(kSettle);
      sample = Sample{};
      sample->shown_ms = Milliseconds(*shown - start);
      sample->page_ms = Milliseconds(*done - start);
      sample->pss_mb = TreePssMegabytes(pid);
    }
  }
  KillTree(pid);
  return sample;
}

// While loading surf's title starts with "[NN%]"; then it ends in the page's title.
bool SurfPageDone(const std::string& t) {
  const std::string title = kPageTitle;
  return !t.empty() && t[0] != '[' && t.size() >= title.size() &&
         t.compare(t.size() - title.size(), title.size(), title) == 0;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::optional<std::string> FindProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) {
    if (access(name.c_str(), X_OK) == 0) return name;
    return std::nullopt;
  }
  const char* path = getenv("PATH");
  std::istringstream folders(path ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::string candidate = folder + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// The medians of each figure over a program's runs; 0 where it has none.
struct Medians {
  double shown = 0, page = 0, pss = 0, enter_to_done = 0, next_page = 0, pss_after_row = 0;
};

Medians MediansOf(const std::vector<Sample>& samples) {
  const auto median_of = [&samples](double Sample::*figure) {
    std::vector<double> values;
    for (const Sample& s : samples) values.push_back(s.*figure);
    return Median(values);
  };
  return Medians{median_of(&Sample::shown_ms),     median_of(&Sample::page_ms),
                 median_of(&Sample::pss_mb),       median_of(&Sample::enter_to_done_ms),
                 median_of(&Sample::next_page_ms), median_of(&Sample::pss_after_row_mb)};
}

void PrintMedians(const char* name, const Medians& m, size_t runs) {
  std::printf("%-18s window shown %7.0f ms", name, m.shown);
  if (m.page > 0) std::printf("   page done %7.0f ms", m.page);
  if (m.pss > 0) std::printf("   PSS %6.1f MB", m.pss);
  std::printf("   (median of %zu)\n", runs);
}

// "name 1.23x" for each figure both have, after the label.
void PrintRatios(const char* label, const std::vector<std::pair<const char*, double>>& ours,
                 const std::vector<double>& theirs) {
  std::string line;
  for (size_t i = 0; i < ours.size(); ++i) {
    if (ours[i].second <= 0 || theirs[i] <= 0) continue;
    char figure[96];
    std::snprintf(figure, sizeof figure, "%s%s %.2fx", line.empty() ? "" : ", ", ours[i].first,
                  ours[i].second / theirs[i]);
    line += figure;
  }
  if (!line.empty()) std::printf("  ratio to %s: %s\n", label, line.c_str());
}

void PrintTarget(const char* what, double ours, double theirs, double limit) {
  if (ours <= 0 || theirs <= 0) {
    std::printf("  %-70s no figure\n", what);
    return;
  }
  const double ratio = ours / theirs;
  std::printf("  %-70s %.2fx (target <= %.2fx): %s\n", what, ratio, limit,
              ratio <= limit ? "met" : "not met");
}

std::string LoadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <installation folder> [runs] [surf program]\n", argv[0]);
    return 2;
  }
  const fs::path installation = fs::absolute(argv[1]);
  const int runs = argc > 2 ? std::atoi(argv[2]) : 9;
  const std::optional<std::string> surf = FindProgram(argc > 3 ? argv[3] : "surf");
  if (runs < 1 || !fs::exists(installation / "Kelvorant b16")) {
    std::fprintf(stderr, "no program in %s, or no runs\n", installation.c_str());
    return 2;
  }

  int result = 0;
  try {
    const std::string load_at_start = LoadAverage();
    const TempFolder work_folder("startup");
    const fs::path& work = work_folder.Path();
    const fs::path folder = work / "Kelvorant";
    fs::copy(installation, folder, fs::copy_options::recursive);
    // Run as root, the first run would stop for the notice that pages are not
    // confined: the runs measure an installation that has shown it.
    MarkRootNoticeShownIn(folder);
    for (const char* home : {"home-kelvorant", "home-floor", "home-surf"}) {
      fs::create_directories(work / home);
    }

    LoopbackHttpServer server;
    server.Serve("/page.html", std::string("<html><head><title>") + kPageTitle +
                                   "</title></head><body><h1>Start-up</h1><p>A page on the "
                                   "loopback server.</p></body></html>");
    server.Serve("/next.html", std::string("<html><head><title>") + kNextPageTitle +
                                   "</title></head><body><p>The second page.</p></body></html>");
    const std::string url = server.Url("/page.html");
    const std::string next_url = server.Url("/next.html");
    for (int page = 3; page <= kPagesInARow; ++page) {
      const std::string title = "Row page " + std::to_string(page);
      server.Serve("/row/" + std::to_string(page) + ".html",
                   "<html><head><title>" + title + "</title></head><body><h1>" + title +
                       "</h1><p>" + std::string(2000, 'x') + "</p></body></html>");
    }
    const std::string row_url = server.Url("/row/");
    const std::string done_caption = std::string(kPageTitle) + " [Done]";

    // Each program in turn within a round, so the load beside them falls on
    // all alike.
    struct Runner {
      const char* name;
      std::function<std::optional<Sample>()> run;
      std::vector<Sample> samples;
    };
    XScreenDriver screen;
    std::vector<Runner> runners;
    const auto add = [&runners](const char* name, std::function<std::optional<Sample>()> run) {
      runners.push_back(Runner{name, std::move(run), {}});
    };
    add("Kelvorant", [&] {
      return RunKelvorant(screen, folder, work / "home-kelvorant", url, next_url, row_url,
                          FirstEnter::kAfterUserPause);
    });
    add("GTK entry floor", [&] {
      return RunToWindow(screen, {ENTRY_FLOOR_PROGRAM, kEntryFloorTitle}, kEntryFloorTitle, work,
                         work / "home-floor");
    });
    add("Kelvorant at once", [&] {
      return RunKelvorant(screen, folder, work / "home-kelvorant", url, next_url, row_url,
                          FirstEnter::kAtOnce);
    });
    add("Kelvorant, 1.5 s", [&] {
      return RunKelvorant(screen, folder, work / "home-kelvorant", url, next_url, row_url,
                          FirstEnter::kAfterTypingPause);
    });
    add("WebKit page floor", [&] {
      return RunToPage(screen, {PAGE_FLOOR_PROGRAM, url}, TitleIs(done_caption), work,
                       work / "home-floor");
    });
    if (surf) {
      add("surf", [&] {
        return RunToPage(screen, {*surf, url}, SurfPageDone, work, work / "home-surf");
      });
    }
    int failures = 0;
    // One round first that is not counted: caches of all are warm after it.
    for (int run = 0; run <= runs; ++run) {
      for (Runner& runner : runners) {
        if (main_window_middle) screen.MovePointer(*main_window_middle);
        const std::optional<Sample> sample = runner.run();
        if (run == 0) continue;
        if (sample)
          runner.samples.push_back(*sample);
        else
          ++failures;
      }
    }
    if (failures > 0) std::printf("%d runs did not finish within the time-out\n", failures);
    std::printf("load average (1, 5, 15 min) at start %s, at end %s\n", load_at_start.c_str(),
                LoadAverage().c_str());

    std::vector<Medians> medians;
    for (const Runner& runner : runners) {
      medians.push_back(MediansOf(runner.samples));
      if (!runner.samples.empty()) PrintMedians(runner.name, medians.back(), runner.samples.size());
    }
    const Medians& ours = medians[0];
    const Medians& entry_floor = medians[1];
    const Medians& at_once = medians[2];
    const Medians& typed = medians[3];
    const Medians& page_floor = medians[4];
    const Medians surf_medians = surf ? medians[5] : Medians{};
    std::printf(
        "Kelvorant: Enter %.0f ms after the window shows; Enter to \"[Done]\" %.0f ms for the "
        "first page, %.0f ms for a second page on the running program\n",
        Milliseconds(kUserPause), ours.enter_to_done, ours.next_page);
    std::printf(
        "Kelvorant: Enter %.0f ms after the window shows; Enter to \"[Done]\" %.0f ms for the "
        "first page, %.0f ms for a second page on the running program\n",
        Milliseconds(kTypingPause), typed.enter_to_done, typed.next_page);
    std::printf(
        "Kelvorant at once (worst case, Enter before the first paint): page done %.0f ms, "
        "Enter to \"[Done]\" %.0f ms\n",
        at_once.page, at_once.enter_to_done);
    const std::vector<std::pair<const char*, double>> our_figures = {
        {"window shown", ours.shown},
        {"page done", ours.page},
        {"page done at once", at_once.page},
        {"PSS", ours.pss}};
    for (const auto& [label, theirs] :
         {std::pair{"the GTK entry floor", entry_floor},
          std::pair{"the WebKit page floor", page_floor}, std::pair{"surf", surf_medians}}) {
      PrintRatios(label, our_figures, {theirs.shown, theirs.page, theirs.page, theirs.pss});
    }
    if (!surf) std::printf("surf not found: no ratios to it (make bench INSTALL_SURF=1)\n");

    std::printf("targets (medians):\n");
    PrintTarget("window shown vs the GTK entry floor's window", ours.shown, entry_floor.shown, 1.3);
    PrintTarget("window shown vs surf's window", ours.shown, surf_medians.shown, 0.40);
    PrintTarget("page done (user's flow) vs surf's start to page", ours.page, surf_medians.page,
                0.55);
    PrintTarget("page done (user's flow) vs the WebKit page floor's start to page", ours.page,
                page_floor.page, 0.65);
    PrintTarget("Enter to \"[Done]\" with Enter at 1.5 s, first page vs a second page",
                typed.enter_to_done, typed.next_page, 1.3);
    PrintTarget("Enter to \"[Done]\" with Enter at 0.5 s, first page vs a second page",
                ours.enter_to_done, ours.next_page, 1.5);
    PrintTarget("process-tree PSS after the page vs surf's", ours.pss, surf_medians.pss, 0.80);
    std::printf("  process-tree PSS after page 1: %.1f MB, after page %d: %.1f MB\n", ours.pss,
                kPagesInARow, ours.pss_after_row);
    const std::string row_target = "process-tree PSS after " + std::to_string(kPagesInARow) +
                                   " pages in a row vs after the first";
    PrintTarget(row_target.c_str(), ours.pss_after_row, ours.pss, 1.2);
    if (runners[0].samples.empty()) result = 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    result = 1;
  }
  return result;
}
