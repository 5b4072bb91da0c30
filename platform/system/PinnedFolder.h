#pragma once
// A folder held open by a descriptor, so that paths formed from it keep naming the same folder
// when it is renamed or moved. The path goes through the process's link to the descriptor
// (/proc/self/fd/N/), which the kernel resolves to the open folder wherever it now lies; where
// that link does not work the folder's own path is used.
#include <sys/types.h>

#include <string>

class TPinnedFolder {
 public:
  explicit TPinnedFolder(const std::string& folder);
  // Takes over fd, a folder the caller opened (and checked) as folder.
  TPinnedFolder(int fd, const std::string& folder);
  ~TPinnedFolder();
  TPinnedFolder(const TPinnedFolder&) = delete;
  TPinnedFolder& operator=(const TPinnedFolder&) = delete;

  // The folder as a path ending in '/': through the descriptor when possible, else as given.
  const std::string& Path() const { return FPath; }
  // The folder's path as it was given, ending in '/'.
  const std::string& Given() const { return FGiven; }
  // The open folder (read-only, close-on-exec), or -1 when it could not be opened.
  int Descriptor() const { return FFd; }
  // True when Path follows the folder through the descriptor.
  bool Pinned() const { return FPinned; }
  // Whether both hold the same folder open (known without asking the file system again).
  bool SameFolder(const TPinnedFolder& other) const {
    return FFd >= 0 && other.FFd >= 0 && FDevice == other.FDevice && FInode == other.FInode;
  }

 private:
  void Pin();

  int FFd = -1;
  bool FPinned = false;
  std::string FPath;
  std::string FGiven;
  dev_t FDevice = 0;
  ino_t FInode = 0;
};

// A path as its user knows it: one that goes through a pinned folder's descriptor link
// ("/proc/self/fd/N/...") names the folder by where it lies now; any other path is returned as
// it is. For messages only: the link is what the program opens.
std::string ShownPath(const std::string& path);
