#pragma once
// The session bus as the window system's library sees it. SDL looks for desktop services (input
// methods, the screen saver) on the session bus, and the bus library starts a bus of its own when
// no address is given and none is running; that bus and its launcher would outlive the program.
#include <optional>
#include <string>

// The address the session bus should be looked for at, given the one set (null when unset) and
// the user's runtime folder (null when unset): none to change when an address is set or the
// runtime folder holds a bus, else an address that is never connectable, so nothing is started.
std::optional<std::string> SessionBusAddressOverride(const char* address, const char* runtimeFolder);

// Sets DBUS_SESSION_BUS_ADDRESS as SessionBusAddressOverride says for this process's environment.
void KeepSessionBusFromStarting();
