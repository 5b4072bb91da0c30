#pragma once
// Reading a file that someone else may have put in place: only a regular file is read, and
// opening never waits (a FIFO or a device under a picture's name would block an ordinary open
// for good, until something writes to it).
#include <cstdint>
#include <memory>
#include <span>
#include <string>

// A regular file open for reading. Raises EInOutError when the file cannot be opened or is not
// a regular file.
class TRegularFile {
 public:
  explicit TRegularFile(const std::string& path);
  ~TRegularFile();
  TRegularFile(const TRegularFile&) = delete;
  TRegularFile& operator=(const TRegularFile&) = delete;

  // The size when it was opened.
  std::uint64_t Size() const { return FSize; }
  // Reads up to size bytes from where the last read ended; fewer when the file ends first (it
  // may have shrunk meanwhile). Raises EInOutError when reading fails.
  std::size_t Read(unsigned char* data, std::size_t size) const;

 private:
  std::string FPath;
  int FFd = -1;
  std::uint64_t FSize = 0;
};

// A regular file read whole. Raises EInOutError when the file cannot be opened or read, is not
// a regular file, or is larger than maxSize (refused before anything is read).
struct TFileContent {
  std::unique_ptr<unsigned char[]> Bytes;  // left uninitialised: the read fills it
  std::size_t Size = 0;
  std::span<const unsigned char> Span() const { return {Bytes.get(), Size}; }
};
TFileContent ReadRegularFile(const std::string& path, std::uint64_t maxSize);
// The same for an open file of which start was read already: the content is start and the rest.
TFileContent ReadRest(const TRegularFile& file, std::span<const unsigned char> start, std::uint64_t maxSize);
