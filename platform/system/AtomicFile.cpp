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

// Makes a rename in folder durable; a failure here no longer endangers either file.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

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

TStagedFile::TStagedFile(const std::string& target, const std::function<bool(std::FILE*)>& writer) : FTarget(target) {
  FPath = ExtractFilePath(target) + TemporaryNamePrefix(ExtractFileName(target)) + "XXXXXX";
  const int fd = ::mkstemp(FPath.data());
  if (fd < 0) Fail("cannot create a temporary file beside", target, errno);
  std::FILE* stream = ::fdopen(fd, "wb");
  if (!stream) {
    const int error = errno;
    ::close(fd);
    ::unlink(FPath.c_str());
    Fail("cannot open", FPath, error);
  }
  try {
    errno = 0;
    if (!writer(stream)) Fail("cannot write", target, errno != 0 ? errno : EIO);
    if (std::fflush(stream) != 0 || std::ferror(stream)) Fail("cannot write", FPath, errno);
    if (::fchmod(fd, ModeFor(target)) != 0) Fail("cannot set permissions of", FPath, errno);
    if (::fsync(fd) != 0) Fail("cannot flush", FPath, errno);
  } catch (...) {
    std::fclose(stream);
    ::unlink(FPath.c_str());
    throw;
  }
  if (std::fclose(stream) != 0) {
    const int error = errno;
    ::unlink(FPath.c_str());
    Fail("cannot close", FPath, error);
  }
}

TStagedFile::~TStagedFile() {
  if (!FPlaced) ::unlink(FPath.c_str());
}

void TStagedFile::Place() {
  if (FPlaced) return;
  if (::rename(FPath.c_str(), FTarget.c_str()) != 0) Fail("cannot replace", FTarget, errno);
  FPlaced = true;
  SyncFolder(ExtractFilePath(FTarget));
}

void WriteFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& writer) {
  TStagedFile(path, writer).Place();
}

void WriteFileAtomically(const std::string& path, std::span<const unsigned char> bytes) {
  WriteFileAtomically(path, [bytes](std::FILE* stream) {
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
  });
}
