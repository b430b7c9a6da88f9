#include "browser/core/SessionBus.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

// Xlib last: its macros (None, Status, Bool) would clash with C++ headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

std::optional<std::string> SessionBusOverride(
    const char* bus_address, const char* runtime_folder,
    const std::function<std::optional<std::string>()>& bus_on_display) {
  if (bus_address != nullptr && *bus_address != '\0') return std::nullopt;
  if (runtime_folder != nullptr && *runtime_folder != '\0') {
    // The user's bus of a systemd session: found there without the variable.
    std::error_code error;
    if (std::filesystem::is_socket(std::filesystem::path(runtime_folder) / "bus", error)) {
      return std::nullopt;
    }
  }
  if (auto address = bus_on_display(); address && !address->empty()) return address;
  return kNoSessionBusAddress;
}

std::optional<std::string> AutoStartedBusOnDisplay(const char* display_name,
                                                   const std::string& user,
                                                   const std::vector<std::string>& machine_ids) {
  if (user.empty() || machine_ids.empty()) return std::nullopt;
  Display* display = XOpenDisplay(display_name);
  if (display == nullptr) return std::nullopt;
  // The owner may go away between the two requests: Xlib's default handler
  // would end the program on that BadWindow, so errors only fail the look-up.
  const auto previous_handler = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  // Only existing atoms: a display without a recorded bus has none, and
  // asking for them must not leave new names on the server.
  const Atom address_atom = XInternAtom(display, "_DBUS_SESSION_BUS_ADDRESS", True);
  std::optional<std::string> found;
  for (const std::string& machine_id : machine_ids) {
    if (address_atom == 0) break;
    const std::string selection = "_DBUS_SESSION_BUS_SELECTION_" + user + "_" + machine_id;
    const Atom selection_atom = XInternAtom(display, selection.c_str(), True);
    if (selection_atom == 0) continue;
    const Window owner = XGetSelectionOwner(display, selection_atom);
    if (owner == 0) continue;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, owner, address_atom, 0, 1024, False, XA_STRING, &type, &format,
                           &count, &remaining, &data) == Success &&
        data != nullptr && type == XA_STRING && format == 8 && remaining == 0) {
      std::string address(reinterpret_cast<const char*>(data), count);
      address.erase(std::find(address.begin(), address.end(), '\0'), address.end());
      if (!address.empty()) found = address;
    }
    if (data != nullptr) XFree(data);
    if (found) break;
  }
  XCloseDisplay(display);
  XSetErrorHandler(previous_handler);
  return found;
}

std::vector<std::string> LocalMachineIds() {
  std::vector<std::string> ids;
  for (const char* file : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
    std::ifstream in(file);
    std::string id;
    if (in >> id && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  return ids;
}

void KeepOffSessionBusAutoStart() {
  const auto address = SessionBusOverride(
      getenv("DBUS_SESSION_BUS_ADDRESS"), getenv("XDG_RUNTIME_DIR"),
      []() -> std::optional<std::string> {
        const passwd* account = getpwuid(getuid());
        if (account == nullptr || account->pw_name == nullptr) return std::nullopt;
        return AutoStartedBusOnDisplay(nullptr, account->pw_name, LocalMachineIds());
      });
  if (address) setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
}
