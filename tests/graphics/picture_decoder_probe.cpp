// A picture decoder for the tests of the decoder client: the program's own decoder mode for any
// picture, and, for input starting with "probe:", a decoder that misbehaves as asked (after
// taking the limits the real decoder takes), so that the tests show what the client makes of
// each kind of failure.
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/graphics/DecoderCall.h"
#include "platform/graphics/DecoderMode.h"

namespace {

void Write(const void* data, std::size_t size) {
  const auto* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = write(STDOUT_FILENO, at, size);
    if (written <= 0) std::_Exit(9);
    at += written;
    size -= static_cast<std::size_t>(written);
  }
}

void WriteHeader(std::uint32_t width, std::uint32_t height) {
  TDecoderAnswerHeader header{};
  std::memcpy(header.Magic, kDecoderAnswerMagic, sizeof header.Magic);
  header.Width = width;
  header.Height = height;
  Write(&header, sizeof header);
}

// A whole answer: width x height opaque green pixels.
void WritePicture(std::uint32_t width, std::uint32_t height) {
  WriteHeader(width, height);
  const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xFF00FF00u);
  Write(pixels.data(), pixels.size() * sizeof pixels[0]);
}

// Touches memory 16 MB at a time up to a gigabyte; ends quietly when the limit stops it.
void TakeMemory() {
  constexpr std::size_t kPiece = 16u << 20;
  for (int i = 0; i < 64; ++i) {
    void* piece = std::malloc(kPiece);
    if (!piece) std::_Exit(7);
    std::memset(piece, i + 1, kPiece);
  }
}

[[noreturn]] void Misbehave(std::string_view how) {
  if (how == "crash") std::raise(SIGSEGV);
  if (how == "abort") std::abort();
  if (how == "hang")
    for (;;) pause();
  if (how == "spin")
    for (;;) asm volatile("");
  if (how == "silent") std::_Exit(0);
  if (how == "garbage") Write("no picture here", 15);
  if (how == "huge") WriteHeader(20000, 20000);  // more than any decode's memory
  if (how == "short") {
    WriteHeader(10, 10);
    Write(std::string(200, 'x').data(), 200);
  }
  if (how == "flood") {
    WritePicture(2, 2);
    const std::string more(1 << 16, 'x');
    for (;;) Write(more.data(), more.size());
  }
  if (how == "status") {
    WritePicture(2, 2);
    std::_Exit(3);
  }
  if (how == "linger") {  // a whole answer, then the decoder does not end
    WritePicture(2, 2);
    close(STDOUT_FILENO);
    for (;;) pause();
  }
  if (how == "bloat") {  // a whole answer only when the memory limit did not stop it
    TakeMemory();
    WritePicture(1, 1);
  }
  if (how == "slow") {  // a whole answer after a while
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    WritePicture(3, 3);
  }
  std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<TDecoderCall> call = ParseDecoderCall(argc, argv);
  if (!call) return 2;
  char start[32] = {};
  const ssize_t got = pread(STDIN_FILENO, start, sizeof start - 1, 0);
  const std::string_view head(start, got > 0 ? static_cast<std::size_t>(got) : 0);
  if (head.rfind("probe:", 0) != 0) RunPictureDecoder(argc, argv);
  struct stat input {};
  fstat(STDIN_FILENO, &input);
  LimitDecoderProcess(*call, static_cast<std::size_t>(input.st_size));
  Misbehave(head.substr(6));
}
