#include "platform/system/FallbackFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/system/PinnedFolder.h"
#include "platform/system/ProgramFolder.h"

namespace {

// The folder the fallback folder lies in: $TMPDIR when it is an absolute path of a folder, else
// systemTemporary (and notice says why, when $TMPDIR was set).
std::string TemporaryFolder(const std::string& systemTemporary, std::string* notice) {
  const char* value = std::getenv("TMPDIR");
  if (!value || !*value) return systemTemporary;
  struct stat info {};
  if (value[0] == '/' && ::stat(value, &info) == 0 && S_ISDIR(info.st_mode)) return value;
  if (notice) *notice = std::string("TMPDIR (") + value + ") is not a folder; " + systemTemporary + " is used instead";
  return systemTemporary;
}

// Opens folder when it is, or can be made, the user's private folder: made with mode 0700 when
// missing; an existing one only when it is a real folder (not a link) of this user's own, its
// mode made 0700. What is checked is the folder opened, so that it cannot be swapped in between.
// The open folder, or -1.
int OpenPrivateFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return -1;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
      ((info.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// The fallback folder opened, with its path; nullptr when none can be had.
std::unique_ptr<TPinnedFolder> OpenPrivateFallback(const std::string& systemTemporary, std::string* notice) {
  std::string said;
  const std::string temporary = WithSlash(TemporaryFolder(systemTemporary, &said));
  const std::string own = temporary + "tikodaub-" + std::to_string(::getuid());
  for (int alternative = 0; alternative <= kFallbackAlternatives; ++alternative) {
    const std::string folder = alternative == 0 ? own : own + "." + std::to_string(alternative);
    const int fd = OpenPrivateFolder(folder);
    if (fd < 0) continue;
    if (alternative != 0)
      said +=
          (said.empty() ? "" : "; ") + own + " is not this user's own folder; the fallback folder is " + folder + "/";
    if (notice) *notice = said;
    return std::make_unique<TPinnedFolder>(fd, folder);
  }
  if (notice) *notice = said + (said.empty() ? "" : "; ") + "no private fallback folder can be made in " + temporary;
  return nullptr;
}

std::unique_ptr<TPinnedFolder>& Opened() {
  static std::unique_ptr<TPinnedFolder> folder;
  return folder;
}

}  // namespace

std::string PrivateFallbackFolder(const std::string& systemTemporary, std::string* notice) {
  const std::unique_ptr<TPinnedFolder> folder = OpenPrivateFallback(systemTemporary, notice);
  return folder ? WithSlash(folder->Given()) : "";
}

std::string OpenFallbackFolder(const std::string& systemTemporary) {
  std::string notice;
  Opened() = OpenPrivateFallback(systemTemporary, &notice);
  return notice;
}

std::string FallbackFolder() {
  if (!Opened()) Opened() = OpenPrivateFallback(kSystemTemporaryFolder, nullptr);
  return Opened() ? Opened()->Path() : "";
}

bool FallbackIsProgramFolder() { return Opened() && IsProgramFolder(*Opened()); }

void CloseFallbackFolder() { Opened().reset(); }
