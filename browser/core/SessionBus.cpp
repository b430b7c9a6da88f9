#include "browser/core/SessionBus.h"

#include <stdlib.h>

#include <filesystem>

namespace {
// An address of no transport: GLib and libdbus fail at once instead of
// auto-starting a bus, and report no bus to whoever asks.
constexpr char kNoBusAddress[] = "disabled:";
}  // namespace

std::optional<std::string> SessionBusOverride(const char* bus_address, const char* runtime_folder) {
  if (bus_address != nullptr && *bus_address != '\0') return std::nullopt;
  if (runtime_folder != nullptr && *runtime_folder != '\0') {
    // The user's bus of a systemd session: found there without the variable.
    std::error_code error;
    if (std::filesystem::is_socket(std::filesystem::path(runtime_folder) / "bus", error)) {
      return std::nullopt;
    }
  }
  return kNoBusAddress;
}

void KeepOffSessionBusAutoStart() {
  const auto address =
      SessionBusOverride(getenv("DBUS_SESSION_BUS_ADDRESS"), getenv("XDG_RUNTIME_DIR"));
  if (address) setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
}
