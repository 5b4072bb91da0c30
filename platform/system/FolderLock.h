#pragma once
// One running program per folder. The lock is an advisory lock on a file in the folder that its
// owner alone can open (".tikodaub.lock", read-write for the owner only), so that another user
// who can read the folder cannot take it first; the system drops it the moment the process ends,
// however it ends.
//
// A second program on a locked folder can ask the first to come to the front: the holder
// listens on a local socket in a folder only the user can write (the user's runtime folder, else
// the program folder itself when only its owner may write there), and each side checks that the
// other is a process of the same user before anything else happens.
#include <atomic>
#include <functional>
#include <string>
#include <thread>

enum class TFolderLock {
  Locked,         // this process holds the folder now
  HeldByAnother,  // another running program holds it
  Unavailable,    // the lock cannot be made or taken here (no descriptor, a read-only folder)
  Refused,        // something else is in the lock file's place: another user's file, a folder,
                  // a link, a named pipe
};

// The name of the lock file in the folder.
inline constexpr const char* kLockFileName = ".tikodaub.lock";

// Takes the lock on the folder open as folderFd without waiting. The lock file stays open (and
// locked) until ReleaseFolder or the end of the process; it is not inherited by programs
// started later. When the lock is Unavailable or Refused, obstacle (when given) says why in a
// few words to follow the lock file's name ("is a folder", "belongs to another user").
TFolderLock LockFolder(int folderFd, std::string* obstacle = nullptr);
void ReleaseFolder(int folderFd);

// Asks the program holding the folder to come to the front; true when one of the same user
// answered.
bool CallFolderHolder(int folderFd);

// Answers CallFolderHolder for a folder while it exists: onCall runs on its own thread for each
// call from a process of the same user.
class TFolderHolderLine {
 public:
  TFolderHolderLine(int folderFd, std::function<void()> onCall);
  ~TFolderHolderLine();
  TFolderHolderLine(const TFolderHolderLine&) = delete;
  TFolderHolderLine& operator=(const TFolderHolderLine&) = delete;

  // False when the line could not be set up (the program then simply cannot be called).
  bool Listening() const { return FSocket >= 0; }
  // The socket's name stays when the line ends: for a folder that stopped answering, where
  // removing it would hold the end of the program. The next start removes a socket nobody
  // answers on.
  void LeaveNameBehind() { FLeaveName = true; }

 private:
  void Answer();

  int FSocket = -1;
  std::string FPath;  // the socket's name in the file system
  std::atomic<bool> FStopping{false};
  bool FLeaveName = false;
  std::function<void()> FOnCall;
  std::thread FThread;
};
