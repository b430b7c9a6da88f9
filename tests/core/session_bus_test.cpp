// Start-up without a session bus: the program names none instead of letting
// the libraries auto-start one; a bus given by the environment or found in the
// runtime folder is kept.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "browser/core/SessionBus.h"
#include "support/temp_folder.h"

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

  struct {
    const char* bus_address;
    const char* runtime_folder;
    std::optional<std::string> expected;
  } const rows[] = {
      {"unix:path=/run/user/1000/bus", nullptr, std::nullopt},
      {"unix:abstract=/tmp/dbus-x", with_file.c_str(), std::nullopt},
      {nullptr, with_socket.c_str(), std::nullopt},
      {"", with_socket.c_str(), std::nullopt},
      {nullptr, nullptr, "disabled:"},
      {"", nullptr, "disabled:"},
      {nullptr, "", "disabled:"},
      {nullptr, with_file.c_str(), "disabled:"},
      {nullptr, "/nonexistent-runtime-folder", "disabled:"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.bus_address ? row.bus_address : "(unset)") + " / " +
                 (row.runtime_folder ? row.runtime_folder : "(unset)"));
    EXPECT_EQ(SessionBusOverride(row.bus_address, row.runtime_folder), row.expected);
  }
  close(bus);
}

}  // namespace
