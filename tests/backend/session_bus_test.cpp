// Whether the program keeps the bus library from starting a session bus of its own: only when no
// address is set and the runtime folder holds no bus.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/backend/SessionBus.h"

namespace {

// A runtime folder, with a listening bus socket in it or without.
class TRuntimeFolder {
 public:
  explicit TRuntimeFolder(bool withBus) {
    char pattern[] = "/tmp/td-runtime-XXXXXX";
    FPath = mkdtemp(pattern);
    if (!withBus) return;
    FSocket = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string bus = FPath + "/bus";
    std::strncpy(address.sun_path, bus.c_str(), sizeof address.sun_path - 1);
    bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
  }
  ~TRuntimeFolder() {
    if (FSocket >= 0) close(FSocket);
    std::filesystem::remove_all(FPath);
  }
  const char* Path() const { return FPath.c_str(); }

 private:
  std::string FPath;
  int FSocket = -1;
};

TEST(SessionBusTest, AnAddressIsGivenOnlyWhenNoBusIsKnown) {
  TRuntimeFolder withBus(true), withoutBus(false);
  // A plain file named "bus" is no bus.
  TRuntimeFolder withFile(false);
  std::FILE* file = std::fopen((std::string(withFile.Path()) + "/bus").c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  struct TCase {
    const char* What;
    const char* Address;
    const char* Runtime;
    bool Override;
  };
  const TCase cases[] = {
      {"address set", "unix:path=/run/user/1000/bus", withoutBus.Path(), false},
      {"address set, bus in the runtime folder", "unix:path=/x", withBus.Path(), false},
      {"bus in the runtime folder", nullptr, withBus.Path(), false},
      {"empty address, bus in the runtime folder", "", withBus.Path(), false},
      {"runtime folder without a bus", nullptr, withoutBus.Path(), true},
      {"a file where the bus would be", nullptr, withFile.Path(), true},
      {"no runtime folder", nullptr, nullptr, true},
      {"empty address, no runtime folder", "", nullptr, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const auto address = SessionBusAddressOverride(c.Address, c.Runtime);
    EXPECT_EQ(address.has_value(), c.Override);
    if (address) {
      EXPECT_EQ(*address, "disabled:");
    }
  }
}

}  // namespace
