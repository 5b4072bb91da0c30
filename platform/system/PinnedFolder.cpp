/*
 * A folder is opened once and its path swapped for the descriptor's link under /proc, after device
 * and inode prove that both lead to the same place. If any step fails, the path as given stays in
 * use. ShownPath goes the other way, turning such a link back into a readable path.
 */
#include "platform/system/PinnedFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

constexpr const char* kDescriptorLinks = "/proc/self/fd/";

}  // namespace

// Delegating with -1 sets the paths but skips pinning, which has to wait for the open below. An
// empty folder opens the current directory, while its path stays empty.
TPinnedFolder::TPinnedFolder(const std::string& folder) : TPinnedFolder(-1, folder) {
  FFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  Pin();
}

TPinnedFolder::TPinnedFolder(int fd, const std::string& folder) : FFd(fd), FPath(folder) {
  if (!FPath.empty() && FPath.back() != '/') FPath += '/';
  FGiven = FPath;
  if (FFd >= 0) Pin();
}

void TPinnedFolder::Pin() {
  if (FFd < 0) return;
  // The descriptor link is used only once it is known to lead to this very folder.
  const std::string viaDescriptor = kDescriptorLinks + std::to_string(FFd) + "/";
  struct stat opened {
  }, linked{};
  if (::fstat(FFd, &opened) != 0) return;
  FDevice = opened.st_dev;
  FInode = opened.st_ino;
  if (::stat(viaDescriptor.c_str(), &linked) != 0 || !SameFile(opened, linked)) return;
  FPath = viaDescriptor;
  FPinned = true;
}

TPinnedFolder::~TPinnedFolder() {
  if (FFd >= 0) ::close(FFd);
}

std::string ShownPath(const std::string& path) {
  const std::string links = kDescriptorLinks;
  if (path.compare(0, links.size(), links) != 0) return path;
  const std::size_t digits = path.find_first_not_of("0123456789", links.size());
  // With "/proc/self/fd/7/a.bmp" the digits end at index 15, on a '/', so "/proc/self/fd/7" is
  // read as the link and "/a.bmp" is kept.
  if (digits == links.size() || digits == std::string::npos || path[digits] != '/') return path;
  std::string folder(PATH_MAX, '\0');
  const ssize_t length = ::readlink(path.substr(0, digits).c_str(), folder.data(), folder.size());
  // A folder that was removed meanwhile reads as "... (deleted)"; it is still named by its path.
  if (length <= 0 || folder[0] != '/') return path;
  folder.resize(static_cast<std::size_t>(length));
  // For the root the link reads "/", and joining it would give "//a.bmp".
  return folder == "/" ? path.substr(digits) : folder + path.substr(digits);
}
