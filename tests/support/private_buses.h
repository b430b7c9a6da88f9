// A session bus of the test's own, and the accessibility bus it starts, for
// a program started as its own process and for the probe (tests/core/
// atspi_probe.cpp) that reads it the way a screen reader does. Both are given
// the accessibility bus's address: the toolkit's bridge would otherwise look
// on the display first, where any program's session bus may have left the
// address of its own.
#pragma once

#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// What a command printed and how it ended.
struct CommandOutput {
  int exit_code = -1;
  std::string text;
};

inline CommandOutput RunCommand(const std::string& command) {
  CommandOutput output;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.text.append(buffer, n);
  const int status = pclose(pipe);
  output.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class PrivateBuses {
 public:
  // probe: the atspi_probe program, which asks the session bus for its
  // accessibility bus.
  explicit PrivateBuses(const std::string& probe) : probe_(probe) {
    const CommandOutput started =
        RunCommand("dbus-daemon --session --fork --print-address=1 --print-pid=1");
    const size_t line = started.text.find('\n');
    if (started.exit_code != 0 || line == std::string::npos) return;
    session_ = started.text.substr(0, line);
    pid_ = std::atoi(started.text.c_str() + line + 1);
    const CommandOutput asked = RunCommand(Variables() + Quoted(probe_) + " bus");
    if (asked.exit_code == 0 && !asked.text.empty())
      accessibility_ = asked.text.substr(0, asked.text.find('\n'));
  }
  ~PrivateBuses() {
    // The accessibility bus launcher ends with the bus it was started from.
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
  PrivateBuses(const PrivateBuses&) = delete;
  PrivateBuses& operator=(const PrivateBuses&) = delete;

  bool Started() const { return !accessibility_.empty(); }
  std::vector<std::string> Environment() const {
    return {"DBUS_SESSION_BUS_ADDRESS=" + session_, "AT_SPI_BUS_ADDRESS=" + accessibility_};
  }
  // The same, as the start of a shell command.
  std::string Variables() const {
    std::string line;
    for (const std::string& variable : Environment()) {
      const size_t equals = variable.find('=');
      line += variable.substr(0, equals + 1) + Quoted(variable.substr(equals + 1)) + " ";
    }
    return line;
  }
  // Runs the probe on process pid: "dump", or a command with its arguments.
  CommandOutput Probe(int pid, const std::string& command,
                      const std::vector<std::string>& arguments = {}) const {
    std::string line = Variables() + Quoted(probe_) + " " + std::to_string(pid) + " " + command;
    for (const std::string& argument : arguments) line += " " + Quoted(argument);
    return RunCommand(line + " 2>&1");
  }

 private:
  std::string probe_;
  std::string session_;
  std::string accessibility_;
  pid_t pid_ = 0;
};
