#include "browser/engine/EngineSandbox.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <future>
#include <system_error>

namespace {

constexpr char kBubblewrapPath[] = "/usr/bin/bwrap";
constexpr char kDbusProxyPath[] = "/usr/bin/xdg-dbus-proxy";

// What a program run to its end left: its exit status and its error output,
// or why it could not be started.
struct Ran {
  int status = 0;
  std::string errors;
  std::string problem;
};

Ran RunToEnd(const char* const argv[]) {
  Ran ran;
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) {
    ran.problem = std::strerror(errno);
    return ran;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
  // None of the program's own descriptors (the display's connection among
  // them) reach bubblewrap.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  // The program's environment is the window thread's: bubblewrap needs none
  // of it here, and the check leaves it alone.
  char* const no_environment[] = {nullptr};
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), no_environment);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  if (spawned != 0) {
    ran.problem = std::strerror(spawned);
    close(pipe_ends[0]);
    return ran;
  }
  char buffer[512];
  for (;;) {
    const ssize_t got = read(pipe_ends[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    ran.errors.append(buffer, static_cast<size_t>(got));
  }
  close(pipe_ends[0]);
  while (waitpid(pid, &ran.status, 0) < 0 && errno == EINTR) {
  }
  return ran;
}

// The engine hands bubblewrap its settings in sealed memory files and ends the
// program when it cannot make one: where memfd_create is refused (seccomp
// filters of some containers), the sandbox cannot be asked for.
std::string MemoryFileProblem() {
  const int fd = memfd_create("Kelvorant sandbox probe", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) {
    return "the engine hands bubblewrap its settings in memory files, and memfd_create is "
           "refused here: " +
           std::string(std::strerror(errno));
  }
  close(fd);
  return {};
}

std::string MachineSandboxProblem() {
  const std::string memory_files = MemoryFileProblem();
  return memory_files.empty() ? SandboxProblem(kBubblewrapPath, kDbusProxyPath) : memory_files;
}

std::shared_future<std::string>& Check() {
  static std::shared_future<std::string> check;
  return check;
}

}  // namespace

std::string SandboxProblem(const std::string& bubblewrap, const std::string& dbus_proxy) {
  if (access(bubblewrap.c_str(), X_OK) != 0) return "bubblewrap (" + bubblewrap + ") is missing";
  if (access(dbus_proxy.c_str(), X_OK) != 0) {
    return "the D-Bus proxy (" + dbus_proxy + ") is missing";
  }
  // The namespaces and mounts the engine asks for: a machine (or container)
  // that does not allow them makes bubblewrap fail at once.
  const char* const argv[] = {bubblewrap.c_str(),
                              "--ro-bind",
                              "/",
                              "/",
                              "--proc",
                              "/proc",
                              "--dev",
                              "/dev",
                              "--unshare-user-try",
                              "--unshare-pid",
                              "--unshare-ipc",
                              "--unshare-net",
                              "--unshare-uts",
                              "--unshare-cgroup-try",
                              "--die-with-parent",
                              "true",
                              nullptr};
  const Ran ran = RunToEnd(argv);
  if (!ran.problem.empty()) return "bubblewrap could not be started: " + ran.problem;
  if (WIFEXITED(ran.status) && WEXITSTATUS(ran.status) == 0) return {};
  const std::string reason = ran.errors.substr(0, ran.errors.find('\n'));
  return "bubblewrap cannot make a sandbox here" + (reason.empty() ? "" : ": " + reason);
}

void StartSandboxCheck() {
  if (Check().valid()) return;
  try {
    Check() = std::async(std::launch::async, MachineSandboxProblem).share();
  } catch (const std::system_error&) {
    // No thread to be had: the first question runs the check.
    Check() = std::async(std::launch::deferred, MachineSandboxProblem).share();
  }
}

const std::string& EngineSandboxProblem() {
  StartSandboxCheck();
  return Check().get();
}
