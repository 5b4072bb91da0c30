#include "platform/system/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/system/Files.h"
#include "platform/system/InOutError.h"

namespace {

// Marks a file as an unfinished save of the program's own.
constexpr const char* kTemporaryMark = ".saving-";

std::string JoinFolder(const std::string& folder, const std::string& name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
  throw EInOutError(what + " " + path + ": " + std::strerror(error));
}

// A replaced regular file keeps its permissions, and a new one (or one replacing a link or
// anything else) gets those of an ordinary new file, within two bounds: the owner can always read
// and write what the program wrote (a file it cannot read back would lose every drawing saved
// into it), and nobody else can ever write or run it, whatever stood there before (a link to a
// file writable by everyone must not pass that on).
mode_t ModeFor(const std::string& path) {
  struct stat info {};
  const bool regular = ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  const mode_t mode = regular ? info.st_mode & 07777 : 0666 & ~CurrentUmask();
  return (mode & (S_IRUSR | S_IRGRP | S_IROTH)) | S_IRUSR | S_IWUSR;
}

// Owns the temporary file until it has been renamed over the target.
class TTemporaryFile {
 public:
  explicit TTemporaryFile(const std::string& target) {
    const std::string folder = ExtractFilePath(target);
    FPath = folder + TemporaryNamePrefix(ExtractFileName(target)) + "XXXXXX";
    const int fd = ::mkstemp(FPath.data());
    if (fd < 0) Fail("cannot create a temporary file beside", target, errno);
    FStream = ::fdopen(fd, "wb");
    if (!FStream) {
      const int error = errno;
      ::close(fd);
      ::unlink(FPath.c_str());
      Fail("cannot open", FPath, error);
    }
  }

  ~TTemporaryFile() {
    if (FStream) std::fclose(FStream);
    if (!FRenamed) ::unlink(FPath.c_str());
  }

  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  std::FILE* Stream() const { return FStream; }

  // Flushes the data to the disk, closes the file and renames it over target.
  void Commit(const std::string& target) {
    if (std::fflush(FStream) != 0 || std::ferror(FStream)) Fail("cannot write", FPath, errno);
    const int fd = ::fileno(FStream);
    if (::fchmod(fd, ModeFor(target)) != 0) Fail("cannot set permissions of", FPath, errno);
    if (::fsync(fd) != 0) Fail("cannot flush", FPath, errno);
    const int closed = std::fclose(FStream);
    FStream = nullptr;
    if (closed != 0) Fail("cannot close", FPath, errno);
    if (::rename(FPath.c_str(), target.c_str()) != 0) Fail("cannot replace", target, errno);
    FRenamed = true;
    SyncFolder(target);
  }

 private:
  // Makes the rename itself durable; a failure here no longer endangers either file.
  static void SyncFolder(const std::string& target) {
    const std::string folder = ExtractFilePath(target);
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
  }

  std::string FPath;
  std::FILE* FStream = nullptr;
  bool FRenamed = false;
};

}  // namespace

// The process's file-creation mask, read without changing it (umask() can only be read by
// setting it, which would race with other threads creating files).
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "Umask:") {
      unsigned mask = 022;
      status >> std::oct >> mask;
      return static_cast<mode_t>(mask);
    }
    status.ignore(4096, '\n');
  }
  return 022;
}

std::string TemporaryNamePrefix(const std::string& name) { return "." + name + kTemporaryMark; }

bool IsTemporaryName(const std::string& name) {
  const std::size_t mark = name.rfind(kTemporaryMark);
  // "." + a name of at least one character + the mark + mkstemp's six characters.
  if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark < 2) return false;
  const std::string tail = name.substr(mark + std::strlen(kTemporaryMark));
  if (tail.size() != 6) return false;
  for (const char c : tail)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

int RemoveStaleTemporaryFiles(const std::string& folder) {
  int removed = 0;
  for (const TSearchEntry& entry : FindEntries(folder, "*"))
    if (!entry.IsDirectory && IsTemporaryName(entry.Name) && DeleteFile(JoinFolder(folder, entry.Name))) ++removed;
  return removed;
}

void WriteFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& writer) {
  TTemporaryFile file(path);
  errno = 0;
  if (!writer(file.Stream())) Fail("cannot write", path, errno != 0 ? errno : EIO);
  file.Commit(path);
}

void WriteFileAtomically(const std::string& path, std::span<const unsigned char> bytes) {
  WriteFileAtomically(path, [bytes](std::FILE* stream) {
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
  });
}
