/*
 * Carries one picture from standard input through the library's readers to standard output and
 * ends the process with a status telling which step failed. The call is parsed first, since its
 * values set the limits, and the limits are in force before the picture is read and decoded. The
 * answer is written only after a successful decode, so a failed one leaves the output empty.
 */
#include "platform/graphics/DecoderMode.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/LibraryDecode.h"
#include "platform/graphics/Picture.h"

namespace {

enum TStatus { kDecoded = 0, kUndecodable = 1, kBadCall = 2, kNoInput = 3, kAnswerLost = 4 };

// Room beyond the picture for the readers' own tables and buffers.
constexpr std::size_t kDecoderSlackBytes = 64u << 20;

void SetLimit(int resource, rlim_t value) {
  // Soft and hard limit are equal, so the process cannot raise its own limit again without
  // privilege.
  const rlimit limit{value, value};
  setrlimit(resource, &limit);
}

// The address space this process takes now, from /proc/self/statm; 0 when it cannot be read.
std::size_t AddressSpaceNow() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  unsigned long long pages = 0;
  const bool read = std::fscanf(statm, "%llu", &pages) == 1;
  std::fclose(statm);
  return read ? static_cast<std::size_t>(pages) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

// The picture's bytes from standard input, at most kMaxPictureFileSize of them.
bool ReadInput(std::string& bytes) {
  char piece[1 << 16];
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, piece, sizeof piece);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // Tested before appending, because the size fstat reports for a pipe does not bound what
    // arrives through it.
    if (bytes.size() + static_cast<std::size_t>(got) > kMaxPictureFileSize) return false;
    bytes.append(piece, static_cast<std::size_t>(got));
  }
}

bool WriteAll(const void* data, std::size_t size) {
  const auto* at = static_cast<const char*>(data);
  while (size > 0) {
    // A pipe may take only part of the data at once, so the loop goes on from where the last write
    // stopped.
    const ssize_t written = write(STDOUT_FILENO, at, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    at += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool WriteAnswer(const TBitmap& picture) {
  TDecoderAnswerHeader header{};
  std::copy(std::begin(kDecoderAnswerMagic), std::end(kDecoderAnswerMagic), header.Magic);
  header.Width = static_cast<std::uint32_t>(picture.Width());
  header.Height = static_cast<std::uint32_t>(picture.Height());
  // The header goes out as raw memory: the reader is the same executable, so layout and byte order
  // agree.
  return WriteAll(&header, sizeof header) &&
         WriteAll(picture.Bits(), static_cast<std::size_t>(picture.Width()) * picture.Height() * sizeof(TPixel));
}

}  // namespace

void LimitDecoderProcess(const TDecoderCall& call, std::size_t inputBytes) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  SetLimit(RLIMIT_CORE, 0);
  SetLimit(RLIMIT_FSIZE, 0);
  // RLIMIT_CPU counts whole seconds, so the time is rounded up and one is added: 3000 ms gives 3 +
  // 1 = 4, and 1 ms gives 2.
  const auto seconds = (call.Time.count() + 999) / 1000 + 1;
  SetLimit(RLIMIT_CPU, static_cast<rlim_t>(seconds));
  // RLIMIT_AS covers what is already mapped too, so the allowance is added to the present size.
  if (!kAddressSpaceSanitizer) SetLimit(RLIMIT_AS, AddressSpaceNow() + inputBytes + call.MaxBytes + kDecoderSlackBytes);
}

void RunPictureDecoder(int argc, const char* const* argv) {
  const std::optional<TDecoderCall> call = ParseDecoderCall(argc, argv);
  if (!call) std::_Exit(kBadCall);
  struct stat input {};
  if (fstat(STDIN_FILENO, &input) != 0 || input.st_size < 0 ||
      static_cast<std::uint64_t>(input.st_size) > kMaxPictureFileSize)
    std::_Exit(kNoInput);
  LimitDecoderProcess(*call, static_cast<std::size_t>(input.st_size));
  std::string bytes;
  // Reserving the full size at once avoids regrowth, which would briefly hold two copies against a
  // limit that allows for one.
  bytes.reserve(static_cast<std::size_t>(input.st_size));
  if (!ReadInput(bytes)) std::_Exit(kNoInput);
  TBitmap picture;
  try {
    DecodeWithLibrary(bytes, call->Type, call->Width, call->Height, picture);
  } catch (...) {
    std::_Exit(kUndecodable);
  }
  std::_Exit(WriteAnswer(picture) ? kDecoded : kAnswerLost);
}
