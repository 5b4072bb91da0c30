#include "platform/system/NewFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/system/AtomicFile.h"
#include "platform/system/InOutError.h"

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
  throw EInOutError(what + " " + path + ": " + std::strerror(error));
}

std::string InFolder(const std::string& folder, const std::string& name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Linking an unnamed file needs its /proc name (the unprivileged way to link one).
bool ProcFilesAvailable() { return ::access("/proc/self/fd", X_OK) == 0; }

// The file being written: unnamed when the file system allows, else hidden beside its names.
class TNewFile {
 public:
  TNewFile(const std::string& folder, const std::string& firstName) : FFolder(folder) {
    int fd = -1;
    if (ProcFilesAvailable()) fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
      FTemporary = InFolder(folder, TemporaryNamePrefix(firstName) + "XXXXXX");
      fd = ::mkostemp(FTemporary.data(), O_CLOEXEC);
      if (fd < 0) Fail("cannot create a file in", folder, errno);
    }
    FStream = ::fdopen(fd, "wb");
    if (!FStream) {
      const int error = errno;
      ::close(fd);
      Discard();
      Fail("cannot open a file in", folder, error);
    }
  }

  ~TNewFile() {
    if (FStream) std::fclose(FStream);
    Discard();
  }

  TNewFile(const TNewFile&) = delete;
  TNewFile& operator=(const TNewFile&) = delete;

  std::FILE* Stream() const { return FStream; }

  // The data on the disk, readable and writable by its owner, readable as the umask allows.
  void Flush() {
    if (std::fflush(FStream) != 0 || std::ferror(FStream)) Fail("cannot write in", FFolder, errno);
    const int fd = ::fileno(FStream);
    if (::fchmod(fd, (0666 & ~CurrentUmask()) | S_IRUSR | S_IWUSR) != 0)
      Fail("cannot set permissions in", FFolder, errno);
    if (::fsync(fd) != 0) Fail("cannot flush a file in", FFolder, errno);
  }

  // Gives the file the name; false when the name is taken.
  bool LinkAs(const std::string& name) {
    const std::string target = InFolder(FFolder, name);
    int result = 0;
    if (FTemporary.empty()) {
      const std::string self = "/proc/self/fd/" + std::to_string(::fileno(FStream));
      result = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW);
    } else {
      result = ::link(FTemporary.c_str(), target.c_str());
      // File systems without hard links still rename without replacing.
      if (result != 0 && (errno == EPERM || errno == EOPNOTSUPP))
        result = ::renameat2(AT_FDCWD, FTemporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    }
    if (result != 0) {
      if (errno == EEXIST) return false;
      Fail("cannot name", target, errno);
    }
    return true;
  }

  void Close() {
    const int closed = std::fclose(FStream);
    FStream = nullptr;
    if (closed != 0) Fail("cannot close a file in", FFolder, errno);
  }

 private:
  void Discard() {
    if (!FTemporary.empty()) ::unlink(FTemporary.c_str());  // gone already after a rename
    FTemporary.clear();
  }

  std::string FFolder;
  std::string FTemporary;  // the hidden file's path; empty for an unnamed one
  std::FILE* FStream = nullptr;
};

// Makes the new name durable; a failure here no longer endangers the file.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string CreateNewFile(const std::string& folder, const TNameChoice& nameFor,
                          const std::function<bool(std::FILE*)>& writer, int maxAttempts) {
  TNewFile file(folder, nameFor(1));
  errno = 0;
  if (!writer(file.Stream())) Fail("cannot write in", folder, errno != 0 ? errno : EIO);
  file.Flush();
  for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
    const std::string name = nameFor(attempt);
    if (!file.LinkAs(name)) continue;
    file.Close();
    SyncFolder(folder);
    return name;
  }
  Fail("no free name in", folder, EEXIST);
}
