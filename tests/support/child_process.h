// A program started as its own process in a folder, the way a user starts it
// from there, with HOME set to a folder of the test's own, any further
// variables ("NAME=value") and arguments given, and its error output into a
// file when one is named; killed if it still runs when the object goes.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

class Process {
 public:
  Process(const std::filesystem::path& program, const std::filesystem::path& folder,
          const std::filesystem::path& home, std::vector<std::string> variables = {},
          std::vector<std::string> arguments = {}, const std::filesystem::path& error_output = {}) {
    // What the test gives comes first; then the folders of a user whose home
    // is the test's, and no session bus (nor the accessibility bus of one):
    // nothing of the desktop the tests run on. (The runtime folder is the
    // suite's own: scripts/run-tests.sh.)
    const auto given = [&](const std::string& variable) {
      const std::string name = variable.substr(0, variable.find('=') + 1);
      return std::any_of(variables.begin(), variables.end(), [&](const std::string& g) {
        return g.compare(0, name.size(), name) == 0;
      });
    };
    for (const std::string& own :
         {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
          "XDG_DATA_HOME=" + (home / ".local/share").string(),
          "XDG_STATE_HOME=" + (home / ".local/state").string(),
          "XDG_CACHE_HOME=" + (home / ".cache").string(),
          std::string("DBUS_SESSION_BUS_ADDRESS=disabled:"), std::string("AT_SPI_BUS_ADDRESS=")}) {
      if (!given(own)) variables.push_back(own);
    }
    // The test program's own switch of the toolkit's bridge (gui_main.cpp)
    // is not the program's.
    for (char** v = environ; *v != nullptr; ++v) {
      if (!given(*v) && std::strncmp(*v, "NO_AT_BRIDGE=", 13) != 0) variables.push_back(*v);
    }
    std::vector<char*> env;
    for (std::string& v : variables) env.push_back(v.data());
    env.push_back(nullptr);
    std::string name = program.string();
    std::vector<char*> argv = {name.data()};
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    if (!error_output.empty()) {
      posix_spawn_file_actions_addopen(&actions, 2, error_output.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    if (posix_spawn(&pid_, name.c_str(), &actions, nullptr, argv.data(), env.data()) != 0) {
      pid_ = 0;
    }
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Process() {
    if (Running()) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  pid_t Pid() const { return pid_; }
  void Signal(int signal) {
    if (Running()) kill(pid_, signal);
  }
  bool Running() {
    if (pid_ == 0 || status_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    return !status_;
  }
  // The exit code once the process has ended by itself; -1 else.
  int ExitCode() const { return status_ && WIFEXITED(*status_) ? WEXITSTATUS(*status_) : -1; }
  // The signal that ended the process; 0 while it runs or when it exited.
  int EndingSignal() const { return status_ && WIFSIGNALED(*status_) ? WTERMSIG(*status_) : 0; }

 private:
  pid_t pid_ = 0;
  std::optional<int> status_;
};
