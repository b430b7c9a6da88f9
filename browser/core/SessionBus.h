// Without a session bus (a bare X server: no DBUS_SESSION_BUS_ADDRESS and no
// bus socket in the user's runtime folder), the toolkit's accessibility bridge
// and the engine's web view each start dbus-launch, synchronously, before the
// windows can show. The program finds the bus itself instead:
//  - a bus named by the environment or in the runtime folder is left as it is
//    (every desktop session has one);
//  - else a bus that dbus-launch auto-started earlier for this user on this X
//    display is recorded there (a selection owner's window property): the
//    program names that address, found with a few Xlib calls and no process;
//  - else there is no bus, and no tool can be listening on one: the program
//    names none. The accessibility bridge still finds an accessibility bus
//    that is recorded on the display (the root window's AT_SPI_BUS) by itself.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The address that names no bus: GLib and libdbus fail at once instead of
// auto-starting one.
inline constexpr char kNoSessionBusAddress[] = "disabled:";

// The session bus address the program sets for itself, or nothing to keep the
// environment as it is. bus_address and runtime_folder are the environment's
// values (nullptr when unset); bus_on_display is asked only when they name no
// bus, and returns the address of a bus recorded on the X display, if any.
std::optional<std::string> SessionBusOverride(
    const char* bus_address, const char* runtime_folder,
    const std::function<std::optional<std::string>()>& bus_on_display);

// The address of the session bus dbus-launch auto-started for `user` on the
// X display `display_name` (nullptr: $DISPLAY): the owner of the selection
// "_DBUS_SESSION_BUS_SELECTION_<user>_<machine id>" carries it in its
// "_DBUS_SESSION_BUS_ADDRESS" property. Each of machine_ids is tried in turn;
// nothing when the display cannot be opened or holds no such bus.
std::optional<std::string> AutoStartedBusOnDisplay(const char* display_name,
                                                   const std::string& user,
                                                   const std::vector<std::string>& machine_ids);

// This machine's D-Bus machine ids, in the order libdbus reads them
// (/var/lib/dbus/machine-id, then /etc/machine-id), without repeats.
std::vector<std::string> LocalMachineIds();

// Applies SessionBusOverride to this process's environment, asking the X
// display for an auto-started bus; call before the toolkit starts.
void KeepOffSessionBusAutoStart();
