#include "platform/system/FolderLock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/system/TimedWork.h"

namespace {

// Whether path is a folder of this user that nobody else may write into.
bool PrivateFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
         (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Where the line of the folder open as folderFd is: in the runtime folder, named after the
// folder's device and inode; else in the program folder itself, reached through the descriptor
// (its path may have changed since it was opened). Nothing when neither is the user's alone.
std::optional<std::string> LinePath(int folderFd) {
  struct stat info {};
  if (folderFd < 0 || ::fstat(folderFd, &info) != 0) return {};
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/' && PrivateFolder(runtime))
    return std::string(runtime) + "/tikodaub-" + std::to_string(info.st_dev) + "-" + std::to_string(info.st_ino) +
           ".socket";
  const std::string folder = "/proc/self/fd/" + std::to_string(folderFd);
  if (!PrivateFolder(folder)) return {};
  return folder + "/.tikodaub.socket";
}

bool Address(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.data(), path.size());
  return true;
}

bool SameUser(int connection) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// How long the end waits for the socket's name to go.
constexpr unsigned kUnlinkWaitMs = 1000;

// A call closes the connection without a word; a second line looking whether this one is alive
// sends one byte first. A caller silent for a second is no call either.
constexpr char kLook = '?';

bool IsCall(int connection) {
  pollfd waiting{connection, POLLIN, 0};
  if (::poll(&waiting, 1, 1000) != 1) return false;
  char byte = 0;
  return ::recv(connection, &byte, 1, MSG_DONTWAIT) == 0;
}

// A connection to the socket at path when it is a socket of this user's own and a process of
// the same user answers; -1 otherwise.
int Connect(const std::string& path) {
  struct stat info {};
  sockaddr_un address{};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != ::getuid() ||
      !Address(path, address))
    return -1;
  const int line = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (line < 0) return -1;
  if (::connect(line, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || !SameUser(line)) {
    ::close(line);
    return -1;
  }
  return line;
}

// The open lock file of each folder descriptor locked here.
std::mutex locksLock;
std::map<int, int> locks;

}  // namespace

namespace {

// What stands under the lock file's name when it is not a regular file, in words for a message.
std::string KindOfObstacle(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder";
  if (S_ISLNK(mode)) return "is a symbolic link";
  if (S_ISFIFO(mode)) return "is a named pipe (FIFO)";
  if (S_ISSOCK(mode)) return "is a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
  return "is not a regular file";
}

TFolderLock Obstacle(std::string* obstacle, TFolderLock result, const std::string& words) {
  if (obstacle) *obstacle = words;
  return result;
}

// Refused when something other than a regular file of this user's own is there; nothing when
// the name is free or holds such a file.
std::optional<std::string> ObstacleIn(const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return KindOfObstacle(info.st_mode);
  if (info.st_uid != ::geteuid()) return std::string("belongs to another user");
  return {};
}

}  // namespace

TFolderLock LockFolder(int folderFd, std::string* obstacle) {
  if (folderFd < 0) return Obstacle(obstacle, TFolderLock::Unavailable, "cannot be made: the folder cannot be opened");
  // What is there is looked at before it is opened, so that nothing but a plain file is ever
  // opened (a named pipe or a device could block or act on the open), and again once it is open,
  // since it may have been replaced in between. Links are never followed.
  struct stat info {};
  if (::fstatat(folderFd, kLockFileName, &info, AT_SYMLINK_NOFOLLOW) == 0)
    if (const std::optional<std::string> words = ObstacleIn(info))
      return Obstacle(obstacle, TFolderLock::Refused, *words);
  const int file = ::openat(folderFd, kLockFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (file < 0) {
    const int error = errno;
    if (::fstatat(folderFd, kLockFileName, &info, AT_SYMLINK_NOFOLLOW) == 0)
      if (const std::optional<std::string> words = ObstacleIn(info))
        return Obstacle(obstacle, TFolderLock::Refused, *words);
    return Obstacle(obstacle, TFolderLock::Unavailable, std::string("cannot be made: ") + std::strerror(error));
  }
  if (::fstat(file, &info) != 0 || ObstacleIn(info)) {
    const std::optional<std::string> words = ObstacleIn(info);
    ::close(file);
    return Obstacle(obstacle, TFolderLock::Refused, words.value_or("cannot be looked at"));
  }
  if ((info.st_mode & 077) != 0) ::fchmod(file, 0600);
  while (::flock(file, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    ::close(file);
    if (error == EWOULDBLOCK) return TFolderLock::HeldByAnother;
    return Obstacle(obstacle, TFolderLock::Unavailable, std::string("cannot be locked: ") + std::strerror(error));
  }
  std::lock_guard<std::mutex> guard(locksLock);
  locks[folderFd] = file;  // stays open, holding the lock, until released or the end
  return TFolderLock::Locked;
}

void ReleaseFolder(int folderFd) {
  std::lock_guard<std::mutex> guard(locksLock);
  if (const auto lock = locks.find(folderFd); lock != locks.end()) {
    ::close(lock->second);
    locks.erase(lock);
  }
}

bool CallFolderHolder(int folderFd) {
  const std::optional<std::string> path = LinePath(folderFd);
  if (!path) return false;
  // Being accepted is the whole call: nothing is sent, so nothing can block either side.
  const int line = Connect(*path);
  if (line < 0) return false;
  ::close(line);
  return true;
}

TFolderHolderLine::TFolderHolderLine(int folderFd, std::function<void()> onCall) : FOnCall(std::move(onCall)) {
  const std::optional<std::string> path = LinePath(folderFd);
  sockaddr_un address{};
  if (!path || !Address(*path, address)) return;
  // A socket of ours that nobody answers on is left from a program that ended without removing
  // it; one that answers belongs to a line still open.
  if (const int answered = Connect(*path); answered >= 0) {
    ::send(answered, &kLook, 1, MSG_NOSIGNAL);
    ::close(answered);
    return;
  }
  struct stat info {};
  if (::lstat(path->c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == ::getuid())
    ::unlink(path->c_str());
  FSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (FSocket < 0) return;
  if (::bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(FSocket, 4) != 0) {
    ::close(FSocket);
    FSocket = -1;
    return;
  }
  FPath = *path;
  FThread = std::thread([this] { Answer(); });
}

TFolderHolderLine::~TFolderHolderLine() {
  if (FSocket < 0) return;
  FStopping = true;
  // Shutting the listening socket down makes the waiting accept return.
  ::shutdown(FSocket, SHUT_RDWR);
  FThread.join();
  ::close(FSocket);
  // In the program folder the name may lie on a file system that stopped answering: the end of
  // the program does not wait for it long.
  if (!FLeaveName) RunWithin(kUnlinkWaitMs, [path = FPath] { ::unlink(path.c_str()); });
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
    // Another user's process learns nothing and is not answered.
    const bool called = SameUser(connection) && IsCall(connection);
    ::close(connection);
    if (called && FOnCall) FOnCall();
  }
}
