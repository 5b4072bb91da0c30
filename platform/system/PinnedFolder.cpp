#include "platform/system/PinnedFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

TPinnedFolder::TPinnedFolder(const std::string& folder) : FPath(folder) {
  if (!FPath.empty() && FPath.back() != '/') FPath += '/';
  FFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (FFd < 0) return;
  // The descriptor link is used only once it is known to lead to this very folder.
  const std::string viaDescriptor = "/proc/self/fd/" + std::to_string(FFd) + "/";
  struct stat opened {
  }, linked{};
  if (::fstat(FFd, &opened) != 0 || ::stat(viaDescriptor.c_str(), &linked) != 0 || !SameFile(opened, linked)) return;
  FPath = viaDescriptor;
  FPinned = true;
}

TPinnedFolder::~TPinnedFolder() {
  if (FFd >= 0) ::close(FFd);
}
