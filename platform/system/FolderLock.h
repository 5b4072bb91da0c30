#pragma once
// One running program per folder. The lock is an advisory lock on the open folder itself: it
// creates no file, and the system drops it the moment the process ends, however it ends.
//
// A second program on a locked folder can ask the first to come to the front: the holder
// listens on a local socket named after the folder's identity and the user, and answers only
// processes of the same user.
#include <atomic>
#include <functional>
#include <thread>

enum class TFolderLock {
  Locked,         // this process holds the folder now
  HeldByAnother,  // another running program holds it
  Unavailable,    // the folder cannot be locked here (no descriptor, no lock support)
};

// Takes the lock on the folder open as folderFd without waiting. The lock lasts as long as that
// descriptor stays open (and is not inherited by programs started later, being close-on-exec).
TFolderLock LockFolder(int folderFd);

// Asks the program holding the folder to come to the front; true when one answered.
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

 private:
  void Answer();

  int FSocket = -1;
  std::atomic<bool> FStopping{false};
  std::function<void()> FOnCall;
  std::thread FThread;
};
