// The real program as a user of a screen reader meets it: over the desktop's
// accessibility bus (on a session bus of the test's own), the main window's
// commands are there by role and name, and pressing them does what a click
// does.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/foreign_windows.h"
#include "support/install_folder.h"
#include "support/loopback_http.h"
#include "support/wait.h"

namespace {

constexpr int kTimeoutMs = 20000;
constexpr char kMainWindowTitle[] = "Kelvorant Beta 1.6";

// What a command printed and how it ended.
struct Output {
  int exit_code = -1;
  std::string text;
};

Output RunCommand(const std::string& command) {
  Output output;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.text.append(buffer, n);
  const int status = pclose(pipe);
  output.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A session bus of the test's own, and the accessibility bus it starts. The
// program and the probe are both given the accessibility bus's address: the
// toolkit's bridge would otherwise look on the display first, where any
// program's session bus may have left the address of its own.
class PrivateBuses {
 public:
  PrivateBuses() {
    const Output started =
        RunCommand("dbus-daemon --session --fork --print-address=1 --print-pid=1");
    const size_t line = started.text.find('\n');
    if (started.exit_code != 0 || line == std::string::npos) return;
    session_ = started.text.substr(0, line);
    pid_ = std::atoi(started.text.c_str() + line + 1);
    const Output asked = RunCommand(Variables() + Quoted(ATSPI_PROBE) + " bus");
    if (asked.exit_code == 0 && !asked.text.empty())
      accessibility_ = asked.text.substr(0, asked.text.find('\n'));
  }
  ~PrivateBuses() {
    // The accessibility bus launcher ends with the bus it was started from.
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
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

 private:
  std::string session_;
  std::string accessibility_;
  pid_t pid_ = 0;
};

class ScreenReaderTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(buses_.Started()) << "no dbus-daemon, or no accessibility bus on it";
    folder_.MarkRootNoticeShown();
    program_.emplace(KELVORANT_PROGRAM, folder_.Path(), folder_.Path(), buses_.Environment());
    ASSERT_TRUE(
        WaitFor([&] { return windows_.Find(program_->Pid(), kMainWindowTitle) != 0; }, kTimeoutMs));
  }

  // Runs the probe on the program: "dump", or a command on the object of that
  // role and name in the main window.
  Output Probe(const std::string& command, const std::vector<std::string>& arguments = {}) {
    std::string line = buses_.Variables() + Quoted(ATSPI_PROBE) + " " +
                       std::to_string(program_->Pid()) + " " + command;
    for (const std::string& argument : arguments) line += " " + Quoted(argument);
    return RunCommand(line + " 2>&1");
  }
  Output InMainWindow(const std::string& command, const std::string& role, const std::string& name,
                      const std::vector<std::string>& more = {}) {
    std::vector<std::string> arguments = {kMainWindowTitle, role, name};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return Probe(command, arguments);
  }

  PrivateBuses buses_;
  TempInstallFolder folder_;
  ForeignWindows windows_;
  std::optional<Process> program_;
};

TEST_F(ScreenReaderTest, GoIsAButtonThatOpensTheAddressTypedIntoTheFieldNamedAddress) {
  LoopbackHttpServer server;
  server.Serve("/read.html",
               "<html><head><title>Read aloud</title></head><body>Heard.</body></html>");
  server.Serve("/second.html", "<html><head><title>Second</title></head><body>2</body></html>");

  // The bridge registers the program on the bus a moment after its window shows.
  ASSERT_TRUE(WaitFor(
      [&] { return InMainWindow("value", "progress bar", "Progress").exit_code == 0; }, kTimeoutMs))
      << Probe("dump").text;
  const std::string tree = Probe("dump").text;
  for (const char* button : {"Go", "Back", "Stop", "Forward"}) {
    EXPECT_NE(tree.find(std::string("push button \"") + button + "\" [click] showing"),
              std::string::npos)
        << button << " in\n"
        << tree;
  }
  EXPECT_NE(tree.find("text \"Address\""), std::string::npos) << tree;
  EXPECT_EQ(InMainWindow("value", "progress bar", "Progress").text, "0\n") << "nothing loaded yet";

  ASSERT_EQ(InMainWindow("set-text", "text", "Address", {server.Url("/read.html")}).exit_code, 0);
  ASSERT_EQ(InMainWindow("act", "push button", "Go").exit_code, 0);
  EXPECT_TRUE(
      WaitFor([&] { return windows_.Find(program_->Pid(), "Read aloud [Done]") != 0; }, kTimeoutMs))
      << "the page of the address typed was not shown";

  // A second page, then Back pressed the same way goes where a click would.
  ASSERT_EQ(InMainWindow("set-text", "text", "Address", {server.Url("/second.html")}).exit_code, 0);
  ASSERT_EQ(InMainWindow("act", "push button", "Go").exit_code, 0);
  ASSERT_TRUE(
      WaitFor([&] { return windows_.Find(program_->Pid(), "Second [Done]") != 0; }, kTimeoutMs));
  ASSERT_EQ(InMainWindow("act", "push button", "Back").exit_code, 0);
  EXPECT_TRUE(
      WaitFor([&] { return windows_.Find(program_->Pid(), "Read aloud [Done]") != 0; }, kTimeoutMs))
      << "Back did not go back";
}

}  // namespace
