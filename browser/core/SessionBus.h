// Without a session bus (a bare X server: no DBUS_SESSION_BUS_ADDRESS and no
// bus socket in the user's runtime folder), the toolkit's accessibility bridge
// and the engine's web view each start one with dbus-launch, synchronously,
// before the windows can show. The program says instead that there is no bus;
// a desktop session, which always has one, is left as it is.
#pragma once

#include <optional>
#include <string>

// The session bus address the program sets for itself, or nothing to keep the
// environment as it is. bus_address and runtime_folder are the environment's
// values (nullptr when unset).
std::optional<std::string> SessionBusOverride(const char* bus_address, const char* runtime_folder);

// Applies SessionBusOverride to this process's environment; call before the
// toolkit starts.
void KeepOffSessionBusAutoStart();
