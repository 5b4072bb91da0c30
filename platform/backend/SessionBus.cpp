#include "platform/backend/SessionBus.h"

#include <sys/stat.h>

#include <cstdlib>

namespace {

// An address of a kind the bus library does not know: connecting to it fails at once, and with
// an address given the library starts no bus of its own.
constexpr const char* kNoBus = "disabled:";

bool IsSocket(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace

std::optional<std::string> SessionBusAddressOverride(const char* address, const char* runtimeFolder) {
  if (address && *address) return std::nullopt;
  if (runtimeFolder && *runtimeFolder && IsSocket(std::string(runtimeFolder) + "/bus")) return std::nullopt;
  return std::string(kNoBus);
}

void KeepSessionBusFromStarting() {
  if (auto address = SessionBusAddressOverride(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR")))
    setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
}
