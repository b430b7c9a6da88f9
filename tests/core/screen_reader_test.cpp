// The real program as a user of a screen reader meets it: over the desktop's
// accessibility bus (on a session bus of the test's own), the main window's
// commands are there by role and name, Tab brings the focus to each in turn,
// and pressing them does what a click does.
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
#include "support/private_buses.h"
#include "support/wait.h"

namespace {

constexpr int kTimeoutMs = 20000;
constexpr char kMainWindowTitle[] = "Kelvorant Beta 1.6";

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
  CommandOutput Probe(const std::string& command, const std::vector<std::string>& arguments = {}) {
    return buses_.Probe(program_->Pid(), command, arguments);
  }
  CommandOutput InMainWindow(const std::string& command, const std::string& role,
                             const std::string& name, const std::vector<std::string>& more = {}) {
    std::vector<std::string> arguments = {kMainWindowTitle, role, name};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return Probe(command, arguments);
  }

  PrivateBuses buses_{ATSPI_PROBE};
  TempInstallFolder folder_;
  ForeignWindows windows_;
  std::optional<Process> program_;
};

TEST_F(ScreenReaderTest, TabReachesEachButtonAndGoOpensTheAddressTypedIntoTheFieldNamedAddress) {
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

  // The focus events a screen reader hears as Tab goes round the window.
  windows_.GiveKeyboard(windows_.Find(program_->Pid(), kMainWindowTitle));
  EXPECT_EQ(Probe("tab-walk", {kMainWindowTitle, "5"}).text,
            "text \"Address\"\n"
            "push button \"Go\"\n"
            "push button \"Back\"\n"
            "push button \"Stop\"\n"
            "push button \"Forward\"\n"
            "text \"Address\"\n");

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
