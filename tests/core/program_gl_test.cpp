// Without a graphics processor the program's own process loads no GL: only
// the web process, which draws the pages, has the software renderer; the
// engine's processes find it as the user's environment has it, and a user's
// own choice of EGL renderers stands. The environment that hides GL from the
// program is settled before any other thread runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "browser/engine/EngineCompositing.h"
#include "support/child_process.h"
#include "support/foreign_windows.h"
#include "support/install_folder.h"
#include "support/loopback_http.h"
#include "support/wait.h"

// Named: its helpers share a batch of the build with the process tests'.
namespace program_gl_test {

namespace fs = std::filesystem;

constexpr int kTimeoutMs = 20000;
constexpr char kMainCaption[] = "Kelvorant Beta 1.6";
constexpr char kMesaRenderer[] = "/usr/share/glvnd/egl_vendor.d/50_mesa.json";
constexpr unsigned long kPageColour = 0x20c040;

std::string FileText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool Maps(pid_t pid, const std::string& library) {
  return FileText("/proc/" + std::to_string(pid) + "/maps").find(library) != std::string::npos;
}

// The descendants of root whose program is named name, from /proc.
std::vector<pid_t> Descendants(pid_t root, const std::string& name) {
  std::map<pid_t, pid_t> parents;
  std::map<pid_t, std::string> names;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string pid = entry.path().filename();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string stat = FileText(entry.path() / "stat");
    const size_t open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 2));
    char state;
    pid_t parent = 0;
    rest >> state >> parent;
    parents[std::stoi(pid)] = parent;
    names[std::stoi(pid)] = stat.substr(open + 1, close - open - 1);
  }
  std::vector<pid_t> found;
  for (const auto& [pid, process_name] : names) {
    for (pid_t up = parents[pid]; up > 1; up = parents[up]) {
      if (up == root) {
        if (process_name == name) found.push_back(pid);
        break;
      }
    }
  }
  return found;
}

// The process's environment, one "NAME=value" a line.
std::vector<std::string> Environment(pid_t pid) {
  std::vector<std::string> variables;
  std::istringstream text(FileText("/proc/" + std::to_string(pid) + "/environ"));
  for (std::string variable; std::getline(text, variable, '\0');) variables.push_back(variable);
  return variables;
}

TEST(ProgramGLTest, WithoutAGraphicsProcessorOnlyThePagesProcessHasTheSoftwareRenderer) {
  if (RenderNodePresent()) GTEST_SKIP() << "a graphics processor composites here";
  if (!fs::exists(kMesaRenderer)) GTEST_SKIP() << "no Mesa EGL renderer here";
  LoopbackHttpServer server;
  server.Serve("/green.html",
               "<html><head><title>Green</title></head>"
               "<body style='background:#20c040'></body></html>");
  const struct {
    const char* name;
    std::vector<std::string> variables;
    bool program_has_gl;
  } rows[] = {
      {"as installed", {}, false},
      {"the user names EGL's renderers",
       {std::string(kEglRendererFiles) + "=" + kMesaRenderer},
       true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TempInstallFolder folder;
    folder.MarkRootNoticeShown();
    ForeignWindows windows;
    const fs::path changes = folder.Path() / "environment-changes";
    std::vector<std::string> variables = row.variables;
    // The sanitizers' runtime does not come first where a library is preloaded.
    const char* asan = std::getenv("ASAN_OPTIONS");
    variables.insert(variables.end(), {std::string("LD_PRELOAD=") + ENVIRONMENT_CHANGES,
                                       "ENVIRONMENT_CHANGES_LOG=" + changes.string(),
                                       std::string("ASAN_OPTIONS=") + (asan ? asan : "") +
                                           ":verify_asan_link_order=0"});
    Process program(KELVORANT_PROGRAM, folder.Path(), folder.Path(), variables);
    unsigned long main_window = 0;
    ASSERT_TRUE(WaitFor([&] { return (main_window = windows.Find(program.Pid(), kMainCaption)); },
                        kTimeoutMs));
    windows.TypeAndEnter(main_window, server.Url("/green.html"));
    unsigned long page = 0;
    ASSERT_TRUE(
        WaitFor([&] { return (page = windows.Find(program.Pid(), "Green [Done]")); }, kTimeoutMs));
    // The page drawn in its colour is what the web process's GL did.
    EXPECT_TRUE(WaitFor(
        [&] {
          const std::vector<unsigned long> pixels = windows.Picture(page);
          return std::count(pixels.begin(), pixels.end(), kPageColour) >
                 static_cast<long>(pixels.size() / 3);
        },
        kTimeoutMs))
        << "the page was not drawn";
    // The kernel keeps the first 15 characters of a program's name.
    const std::vector<pid_t> web_processes = Descendants(program.Pid(), "WebKitWebProces");
    ASSERT_FALSE(web_processes.empty());
    for (pid_t web : web_processes) {
      EXPECT_TRUE(Maps(web, "swrast_dri")) << "the pages' process has no software renderer";
      for (const std::string& variable : Environment(web)) {
        for (const char* hidden : {kEglRendererFolders, kToolkitGL}) {
          EXPECT_NE(variable.rfind(std::string(hidden) + "=", 0), 0u) << variable;
        }
      }
    }
    EXPECT_EQ(Maps(program.Pid(), "swrast_dri"), row.program_has_gl);
    EXPECT_EQ(Maps(program.Pid(), "libLLVM"), row.program_has_gl);
    windows.Close(main_window);
    EXPECT_TRUE(WaitFor([&] { return !program.Running(); }, kTimeoutMs));
    EXPECT_EQ(FileText(changes), "") << "the environment changed while other threads ran";
  }
}

TEST(ProgramGLTest, TheProgramGoesWithoutGLOnlyWhereNothingNeedsItThere) {
  const struct {
    const char* compositing_disabled;
    bool render_node_present;
    bool renderers_chosen;
    bool expected;
  } rows[] = {
      {"1", false, false, true},   // software GL, and the engine does not composite
      {"1", true, false, false},   // a graphics processor
      {"0", false, false, false},  // the user has the engine composite
      {nullptr, false, false, false}, {"1", false, true, false},  // the user named EGL's renderers
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.compositing_disabled ? row.compositing_disabled : "(unset)") +
                 (row.render_node_present ? " / render node" : "") +
                 (row.renderers_chosen ? " / renderers chosen" : ""));
    EXPECT_EQ(ProgramGoesWithoutGL(row.compositing_disabled, row.render_node_present,
                                   row.renderers_chosen),
              row.expected);
  }
}

}  // namespace program_gl_test
