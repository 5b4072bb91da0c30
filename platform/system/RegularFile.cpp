/*
 * Opens a path without blocking, checks on the open descriptor that it is a regular file, and
 * reads it into one buffer sized from that check. ReadRegularFile opens the file and leaves the
 * rest to ReadRest, which also serves callers that have already read the first bytes. Failures
 * surface as EInOutError.
 */
#include "platform/system/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/system/InOutError.h"

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path) {
  throw EInOutError(what + " " + path + ": " + std::strerror(errno));
}

}  // namespace

// O_NONBLOCK makes opening a FIFO return at once; for a regular file it changes nothing.
TRegularFile::TRegularFile(const std::string& path)
    : FPath(path), FFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)) {
  if (FFd < 0) Fail("cannot open", path);
  struct stat info {};
  if (::fstat(FFd, &info) != 0) {
    // close may overwrite errno, and Fail builds its message from it.
    const int error = errno;
    ::close(FFd);
    errno = error;
    Fail("cannot read", path);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(FFd);
    throw EInOutError("not a regular file: " + path);
  }
  FSize = static_cast<std::uint64_t>(info.st_size);
}

TRegularFile::~TRegularFile() { ::close(FFd); }

std::size_t TRegularFile::Read(unsigned char* data, std::size_t size) const {
  std::size_t done = 0;
  // read may deliver less than asked, so it repeats until size is reached or the file ends; an
  // interrupted call is simply retried.
  while (done < size) {
    const ssize_t got = ::read(FFd, data + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail("cannot read", FPath);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

TFileContent ReadRest(const TRegularFile& file, std::span<const unsigned char> start, std::uint64_t maxSize) {
  if (file.Size() > maxSize) throw EInOutError("file too large");
  TFileContent content;
  // With Size 100 and a start of 16 bytes, 100 are allocated and at most 84 read. Bytes appended
  // since opening are left out; a shrunken file gives a smaller content.Size.
  const std::size_t size = static_cast<std::size_t>(std::max<std::uint64_t>(file.Size(), start.size()));
  content.Bytes.reset(new unsigned char[size]);
  if (!start.empty()) std::memcpy(content.Bytes.get(), start.data(), start.size());
  content.Size = start.size() + file.Read(content.Bytes.get() + start.size(), size - start.size());
  return content;
}

TFileContent ReadRegularFile(const std::string& path, std::uint64_t maxSize) {
  const TRegularFile file(path);
  try {
    return ReadRest(file, {}, maxSize);
  } catch (const EInOutError& error) {
    throw EInOutError(std::string(error.what()) + ": " + path);
  }
}
