// TBitmap's BMP files: loading through the reader, saving atomically through the writer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/GraphicError.h"
#include "platform/system/AtomicFile.h"
#include "platform/system/InOutError.h"

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path) {
  throw EGraphicError(what + " " + path + ": " + std::strerror(errno));
}

class TFileDescriptor {
 public:
  explicit TFileDescriptor(int fd) : FFd(fd) {}
  ~TFileDescriptor() {
    if (FFd >= 0) ::close(FFd);
  }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  int Get() const { return FFd; }

 private:
  int FFd;
};

}  // namespace

TBmpFileBytes ReadBmpFile(const std::string& path, std::uint64_t maxPixels) {
  const TFileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) Fail("cannot open", path);
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) Fail("cannot read", path);
  if (!S_ISREG(info.st_mode)) throw EGraphicError("not a file: " + path);
  if (static_cast<std::uint64_t>(info.st_size) > MaxBmpFileSize(maxPixels))
    throw EGraphicError("file too large for a BMP: " + path);

  TBmpFileBytes content;
  content.Size = static_cast<std::size_t>(info.st_size);
  content.Bytes.reset(new unsigned char[content.Size]);
  std::size_t done = 0;
  while (done < content.Size) {
    const ssize_t got = ::read(file.Get(), content.Bytes.get() + done, content.Size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail("cannot read", path);
    if (got == 0) break;  // the file shrank meanwhile; the reader judges what is there
    done += static_cast<std::size_t>(got);
  }
  content.Size = done;
  return content;
}

void TBitmap::LoadFromFile(const std::string& path, std::uint64_t maxPixels) {
  DecodeBmp(ReadBmpFile(path, maxPixels).Span(), *this, maxPixels);
}

void TBitmap::LoadFromMemory(std::string_view bytes, std::uint64_t maxPixels) {
  DecodeBmp({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, *this, maxPixels);
}

void TBitmap::SaveToFile(const std::string& path) const {
  try {
    WriteFileAtomically(path, [this](std::FILE* stream) {
      return WriteBmp(*this, [stream](const unsigned char* data, std::size_t size) {
        return std::fwrite(data, 1, size, stream) == size;
      });
    });
  } catch (const EInOutError& error) {
    throw EGraphicError(error.what());
  }
}
