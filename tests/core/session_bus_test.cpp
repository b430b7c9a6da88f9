// Start-up without a session bus: the program names none instead of letting
// the libraries auto-start one; a bus given by the environment or found in the
// runtime folder is kept, and one auto-started earlier on the X display is used.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "browser/core/SessionBus.h"
#include "support/temp_folder.h"

// Xlib last: its macros (None, Bool, Status) would break the headers above.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xatom.h>
// clang-format on

namespace {

TEST(SessionBusTest, OnlyAMissingBusIsOverridden) {
  TempFolder folder("bus");
  const std::string with_socket = (std::filesystem::current_path() / "with").string();
  const std::string with_file = (std::filesystem::current_path() / "file").string();
  std::filesystem::create_directory(with_socket);
  std::filesystem::create_directory(with_file);
  std::ofstream(with_file + "/bus") << "not a socket";
  // A listening socket as a user's session bus leaves it in the runtime folder.
  const int bus = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = with_socket + "/bus";
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socket_path.c_str());
  ASSERT_EQ(bind(bus, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  const std::string on_display = "unix:path=/tmp/dbus-autostarted";
  struct {
    const char* bus_address;
    const char* runtime_folder;
    std::optional<std::string> bus_on_display;
    std::optional<std::string> expected;
    bool display_asked;
  } const rows[] = {
      {"unix:path=/run/user/1000/bus", nullptr, on_display, std::nullopt, false},
      {"unix:abstract=/tmp/dbus-x", with_file.c_str(), on_display, std::nullopt, false},
      {nullptr, with_socket.c_str(), on_display, std::nullopt, false},
      {"", with_socket.c_str(), std::nullopt, std::nullopt, false},
      {nullptr, nullptr, on_display, on_display, true},
      {"", with_file.c_str(), on_display, on_display, true},
      {nullptr, nullptr, std::nullopt, "disabled:", true},
      {nullptr, nullptr, "", "disabled:", true},
      {"", nullptr, std::nullopt, "disabled:", true},
      {nullptr, "", std::nullopt, "disabled:", true},
      {nullptr, with_file.c_str(), std::nullopt, "disabled:", true},
      {nullptr, "/nonexistent-runtime-folder", std::nullopt, "disabled:", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.bus_address ? row.bus_address : "(unset)") + " / " +
                 (row.runtime_folder ? row.runtime_folder : "(unset)") + " / " +
                 row.bus_on_display.value_or("(none on display)"));
    bool asked = false;
    EXPECT_EQ(SessionBusOverride(row.bus_address, row.runtime_folder,
                                 [&] {
                                   asked = true;
                                   return row.bus_on_display;
                                 }),
              row.expected);
    EXPECT_EQ(asked, row.display_asked);
  }
  close(bus);
}

// dbus-launch records the bus it auto-started on the X display: a window that
// owns the selection named for the user and the machine carries the address.
// The user name here is made up, so no program on the display takes it for a
// real bus.
TEST(SessionBusTest, FindsTheBusRecordedOnTheDisplay) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr) << "the tests run under an X display";
  const std::string user = "kelvorant-bus-test-" + std::to_string(getpid());
  const std::string machine_id = "0123456789abcdef0123456789abcdef";
  const std::string address = "unix:abstract=/tmp/dbus-recorded,guid=42";
  const std::vector<std::string> ids = {"ffffffffffffffffffffffffffffffff", machine_id};

  // Nothing recorded for this user yet.
  EXPECT_EQ(AutoStartedBusOnDisplay(nullptr, user, ids), std::nullopt);

  const Window owner =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  const Atom selection = XInternAtom(
      display, ("_DBUS_SESSION_BUS_SELECTION_" + user + "_" + machine_id).c_str(), False);
  XSetSelectionOwner(display, selection, owner, CurrentTime);
  XSync(display, False);
  // A selection owner without the address is no bus.
  EXPECT_EQ(AutoStartedBusOnDisplay(nullptr, user, ids), std::nullopt);

  XChangeProperty(display, owner, XInternAtom(display, "_DBUS_SESSION_BUS_ADDRESS", False),
                  XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(address.data()),
                  static_cast<int>(address.size()));
  XSync(display, False);
  EXPECT_EQ(AutoStartedBusOnDisplay(nullptr, user, ids), address);
  // Another user's or another machine's bus is not ours.
  EXPECT_EQ(AutoStartedBusOnDisplay(nullptr, user + "-other", ids), std::nullopt);
  EXPECT_EQ(AutoStartedBusOnDisplay(nullptr, user, {ids[0]}), std::nullopt);

  // The owner gone, the bus went with it.
  XDestroyWindow(display, owner);
  XSync(display, False);
  EXPECT_EQ(AutoStartedBusOnDisplay(nullptr, user, ids), std::nullopt);
  XCloseDisplay(display);
}

}  // namespace
