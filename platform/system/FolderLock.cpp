#include "platform/system/FolderLock.h"

#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// An abstract socket address (no file anywhere) that names the folder by device and inode, and
// the user, so that two folders or two users never meet.
bool LineAddress(int folderFd, sockaddr_un& address, socklen_t& length) {
  struct stat info {};
  if (folderFd < 0 || ::fstat(folderFd, &info) != 0) return false;
  const std::string name = "tikodaub-folder-" + std::to_string(::getuid()) + "-" + std::to_string(info.st_dev) + "-" +
                           std::to_string(info.st_ino);
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  // sun_path[0] stays '\0': the abstract namespace.
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return true;
}

bool SameUser(int connection) {
  ucred peer {};
  socklen_t size = sizeof peer;
  return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

}  // namespace

TFolderLock LockFolder(int folderFd) {
  if (folderFd < 0) return TFolderLock::Unavailable;
  while (::flock(folderFd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    return errno == EWOULDBLOCK ? TFolderLock::HeldByAnother : TFolderLock::Unavailable;
  }
  return TFolderLock::Locked;
}

bool CallFolderHolder(int folderFd) {
  sockaddr_un address {};
  socklen_t length = 0;
  if (!LineAddress(folderFd, address, length)) return false;
  const int line = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (line < 0) return false;
  // Being accepted is the whole call: nothing is sent, so nothing can block either side.
  const bool answered = ::connect(line, reinterpret_cast<sockaddr*>(&address), length) == 0;
  ::close(line);
  return answered;
}

TFolderHolderLine::TFolderHolderLine(int folderFd, std::function<void()> onCall) : FOnCall(std::move(onCall)) {
  sockaddr_un address {};
  socklen_t length = 0;
  if (!LineAddress(folderFd, address, length)) return;
  FSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (FSocket < 0) return;
  if (::bind(FSocket, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(FSocket, 4) != 0) {
    ::close(FSocket);
    FSocket = -1;
    return;
  }
  FThread = std::thread([this] { Answer(); });
}

TFolderHolderLine::~TFolderHolderLine() {
  if (FSocket < 0) return;
  FStopping = true;
  // Shutting the listening socket down makes the waiting accept return.
  ::shutdown(FSocket, SHUT_RDWR);
  FThread.join();
  ::close(FSocket);
}

void TFolderHolderLine::Answer() {
  for (;;) {
    const int connection = ::accept4(FSocket, nullptr, nullptr, SOCK_CLOEXEC);
    if (FStopping) {
      if (connection >= 0) ::close(connection);
      return;
    }
    if (connection < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    const bool called = SameUser(connection);
    ::close(connection);
    if (called && FOnCall) FOnCall();
  }
}
