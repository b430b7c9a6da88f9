// Start-up of the browser beside surf (the lightest browser on the same
// engine), started alternately against a page on a loopback server under the
// current X display. For each run: the time until the main window is shown
// (mapped), until the first page is done (the time spent typing its address
// taken off), and the proportional set size (PSS) of the whole process tree a
// moment after the page; then, for the browser, Enter to "[Done]" of a second
// page on the running program. Prints the medians and the ratios to surf.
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
constexpr auto kTimeout = std::chrono::seconds(30);
constexpr auto kSettle = std::chrono::milliseconds(1500);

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

struct Sample {
  double shown_ms, page_ms, pss_mb;
  // Enter to "[Done]" for a second page, the engine running (ours only).
  double next_page_ms = 0;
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

std::optional<Sample> RunKelvorant(XScreenDriver& screen, const fs::path& folder,
                                   const fs::path& home, const std::string& url,
                                   const std::string& next_url) {
  const Clock::time_point start = Clock::now();
  const pid_t pid = Spawn({(folder / "Kelvorant b16").string()}, folder, home);
  if (pid == 0) return std::nullopt;
  std::optional<Sample> sample;
  Window main_window = 0;
  auto shown = WaitForWindow(
      screen, pid, [](const std::string& t) { return t == "Kelvorant Beta 1.6"; }, &main_window);
  if (shown) {
    const Clock::time_point typing = Clock::now();
    screen.Type(main_window, url);
    const Clock::duration typed = Clock::now() - typing;
    const std::string done_caption = std::string(kPageTitle) + " [Done]";
    auto done = WaitForWindow(screen, pid, [&](const std::string& t) { return t == done_caption; });
    if (done) {
      std::this_thread::sleep_for(kSettle);
      sample = Sample{Milliseconds(*shown - start), Milliseconds(*done - start - typed),
                      TreePssMegabytes(pid)};
      screen.Type(main_window, next_url);
      const Clock::time_point entered = Clock::now();
      const std::string next_caption = std::string(kNextPageTitle) + " [Done]";
      auto next =
          WaitForWindow(screen, pid, [&](const std::string& t) { return t == next_caption; });
      if (next) {
        sample->next_page_ms = Milliseconds(*next - entered);
      } else {
        sample.reset();
      }
    }
  }
  KillTree(pid);
  return sample;
}

std::optional<Sample> RunSurf(XScreenDriver& screen, const std::string& surf,
                              const fs::path& folder, const fs::path& home,
                              const std::string& url) {
  const Clock::time_point start = Clock::now();
  const pid_t pid = Spawn({surf, url}, folder, home);
  if (pid == 0) return std::nullopt;
  std::optional<Sample> sample;
  auto shown = WaitForWindow(screen, pid, [](const std::string&) { return true; });
  if (shown) {
    // While loading surf's title starts with "[NN%]"; then it ends in the page's title.
    auto done = WaitForWindow(screen, pid, [](const std::string& t) {
      const std::string title = kPageTitle;
      return !t.empty() && t[0] != '[' && t.size() >= title.size() &&
             t.compare(t.size() - title.size(), title.size(), title) == 0;
    });
    if (done) {
      std::this_thread::sleep_for(kSettle);
      sample =
          Sample{Milliseconds(*shown - start), Milliseconds(*done - start), TreePssMegabytes(pid)};
    }
  }
  KillTree(pid);
  return sample;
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

struct Medians {
  double shown, page, pss;
};

Medians Summarize(const char* name, const std::vector<Sample>& samples) {
  std::vector<double> shown, page, pss, next_page;
  for (const Sample& s : samples) {
    shown.push_back(s.shown_ms);
    page.push_back(s.page_ms);
    pss.push_back(s.pss_mb);
    next_page.push_back(s.next_page_ms);
  }
  const Medians m{Median(shown), Median(page), Median(pss)};
  std::printf("%-10s window shown %7.0f ms   page done %7.0f ms   PSS %6.1f MB   (median of %zu)\n",
              name, m.shown, m.page, m.pss, samples.size());
  if (Median(next_page) > 0) {
    std::printf("%-10s Enter to \"[Done]\" on the running program: %.0f ms (median)\n", name,
                Median(next_page));
  }
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <installation folder> [runs] [surf program]\n", argv[0]);
    return 2;
  }
  const fs::path installation = fs::absolute(argv[1]);
  const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
  const std::optional<std::string> surf = FindProgram(argc > 3 ? argv[3] : "surf");
  if (runs < 1 || !fs::exists(installation / "Kelvorant b16")) {
    std::fprintf(stderr, "no program in %s, or no runs\n", installation.c_str());
    return 2;
  }

  int result = 0;
  try {
    const TempFolder work_folder("startup");
    const fs::path& work = work_folder.Path();
    const fs::path folder = work / "Kelvorant";
    fs::copy(installation, folder, fs::copy_options::recursive);
    // Run as root, the first run would stop for the notice that pages are not
    // confined: the runs measure an installation that has shown it.
    MarkRootNoticeShownIn(folder);
    fs::create_directories(work / "home-kelvorant");
    fs::create_directories(work / "home-surf");

    LoopbackHttpServer server;
    server.Serve("/page.html", std::string("<html><head><title>") + kPageTitle +
                                   "</title></head><body><h1>Start-up</h1><p>A page on the "
                                   "loopback server.</p></body></html>");
    server.Serve("/next.html", std::string("<html><head><title>") + kNextPageTitle +
                                   "</title></head><body><p>The second page.</p></body></html>");
    const std::string url = server.Url("/page.html");
    const std::string next_url = server.Url("/next.html");

    XScreenDriver screen;
    std::vector<Sample> ours, theirs;
    int failures = 0;
    // One round first that is not counted: caches of both are warm after it.
    for (int run = 0; run <= runs; ++run) {
      auto mine = RunKelvorant(screen, folder, work / "home-kelvorant", url, next_url);
      std::optional<Sample> other;
      if (surf) other = RunSurf(screen, *surf, work, work / "home-surf", url);
      if (run == 0) continue;
      if (mine)
        ours.push_back(*mine);
      else
        ++failures;
      if (other)
        theirs.push_back(*other);
      else if (surf)
        ++failures;
    }
    if (failures > 0) std::printf("%d runs did not finish within the time-out\n", failures);
    const Medians m = Summarize("Kelvorant", ours);
    if (!surf) {
      std::printf("surf not found: no ratios (install it: make bench INSTALL_SURF=1)\n");
    } else if (!theirs.empty() && !ours.empty()) {
      const Medians s = Summarize("surf", theirs);
      std::printf("ratios to surf: window shown %.2fx, page done %.2fx, PSS %.2fx\n",
                  m.shown / s.shown, m.page / s.page, m.pss / s.pss);
    }
    if (ours.empty()) result = 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    result = 1;
  }
  return result;
}
