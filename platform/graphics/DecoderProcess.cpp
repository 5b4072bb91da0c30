#include "platform/graphics/DecoderProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/DecoderCall.h"
#include "platform/graphics/GraphicError.h"

extern char** environ;

namespace {

using TClock = TDecodeLimits::TClock;

// A file descriptor of this process, closed with its owner.
class TFd {
 public:
  TFd() = default;
  explicit TFd(int fd) : FFd(fd) {}
  ~TFd() { Reset(); }
  TFd(TFd&& other) noexcept : FFd(std::exchange(other.FFd, -1)) {}
  TFd& operator=(TFd&&) = delete;
  int Get() const { return FFd; }
  void Reset() {
    if (FFd >= 0) close(FFd);
    FFd = -1;
  }

 private:
  int FFd = -1;
};

[[noreturn]] void Fail(const std::string& what) {
  throw EGraphicError("cannot decode picture: " + what + (errno ? std::string(": ") + std::strerror(errno) : ""));
}

// The descriptor moved above the standard ones, so that a program started with one of them
// closed cannot have its decoder's input and output mixed up.
TFd AboveStandard(int fd) {
  if (fd < 0 || fd > STDERR_FILENO) return TFd(fd);
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  close(fd);
  return TFd(moved);
}

// A file in memory holding the bytes, read from its start: the decoder's standard input.
TFd InputHolding(std::string_view bytes) {
  TFd input = AboveStandard(memfd_create("tikodaub-picture", MFD_CLOEXEC));
  if (input.Get() < 0) Fail("no memory file for the picture");
  for (std::size_t at = 0; at < bytes.size();) {
    const ssize_t written = write(input.Get(), bytes.data() + at, bytes.size() - at);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) Fail("cannot hand the picture over");
    at += static_cast<std::size_t>(written);
  }
  if (lseek(input.Get(), 0, SEEK_SET) != 0) Fail("cannot hand the picture over");
  return input;
}

struct TPipe {
  TFd Read;
  TFd Write;
};

TPipe AnswerPipe() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) Fail("no pipe for the answer");
  TFd read = AboveStandard(ends[0]);
  TFd write = AboveStandard(ends[1]);
  if (read.Get() < 0 || write.Get() < 0) Fail("no pipe for the answer");
  return {std::move(read), std::move(write)};
}

// The decoder's environment: this process's. A sanitizer build's decoder is held to the
// call's memory by its sanitizer, reports into its standard error (which goes nowhere) rather
// than the program's report files, and leaves its leaks unchecked: a reader's crash or leak in
// a process that ends at once is the point of running it apart, not a fault of the program.
std::vector<std::string> DecoderEnvironment(std::size_t memoryBytes) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  if (!kAddressSpaceSanitizer) return environment;
  const std::string rssLimit = std::to_string((memoryBytes >> 20) + 256);
  const std::pair<const char*, std::string> extra[] = {
      {"ASAN_OPTIONS", "log_path=stderr:detect_leaks=0:hard_rss_limit_mb=" + rssLimit},
      {"UBSAN_OPTIONS", "log_path=stderr"},
      {"TSAN_OPTIONS", "log_path=stderr"},
  };
  for (const auto& [name, options] : extra) {
    const std::string prefix = std::string(name) + "=";
    auto found = std::find_if(environment.begin(), environment.end(),
                              [&](const std::string& entry) { return entry.rfind(prefix, 0) == 0; });
    if (found == environment.end())
      environment.push_back(prefix + options);
    else
      *found += ":" + options;  // later options win
  }
  return environment;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

enum class TRead { Done, Ended, Late, Failed };

// Reads size bytes, waiting for them up to the deadline.
TRead ReadFully(int fd, void* data, std::size_t size, TClock::time_point deadline) {
  auto* at = static_cast<char*>(data);
  while (size > 0) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - TClock::now()).count();
    if (left <= 0) return TRead::Late;
    pollfd ready{fd, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(std::min<long long>(left, 1000)));
    if (polled < 0 && errno != EINTR) return TRead::Failed;
    if (polled <= 0) continue;
    const ssize_t got = read(fd, at, size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return TRead::Failed;
    if (got == 0) return TRead::Ended;
    at += got;
    size -= static_cast<std::size_t>(got);
  }
  return TRead::Done;
}

std::string Reason(TRead result) {
  switch (result) {
    case TRead::Late: return "decoding took too long";
    case TRead::Ended: return "the decoder ended without a whole picture";
    default: return "the decoder's answer could not be read";
  }
}

// Why an answer was refused, and whether the decoder had ended (closed its output) by then.
struct TRefusal {
  std::string Reason;
  bool DecoderEnded = false;
};

// The decoder's answer into picture: a size within the limits' memory, then exactly its pixels
// and the answer's end. Nothing when the answer is whole.
std::optional<TRefusal> ReadAnswer(int fd, TClock::time_point deadline, const TDecodeLimits& limits, TBitmap& picture) {
  auto refused = [](TRead read) { return TRefusal{Reason(read), read == TRead::Ended}; };
  TDecoderAnswerHeader header{};
  if (const TRead read = ReadFully(fd, &header, sizeof header, deadline); read != TRead::Done) return refused(read);
  if (!std::equal(std::begin(kDecoderAnswerMagic), std::end(kDecoderAnswerMagic), header.Magic))
    return TRefusal{"the decoder answered no picture"};
  const unsigned long long pixels = static_cast<unsigned long long>(header.Width) * header.Height;
  if (header.Width == 0 || header.Height == 0 || header.Width > kMaxBmpDimension || header.Height > kMaxBmpDimension ||
      pixels > kMaxPicturePixels || pixels * sizeof(TPixel) > limits.MaxBytes)
    return TRefusal{"the decoder's picture of " + std::to_string(header.Width) + " x " + std::to_string(header.Height) +
                    " is beyond the limits"};
  picture.SetSizeUnpainted(static_cast<int>(header.Width), static_cast<int>(header.Height));
  if (const TRead read = ReadFully(fd, picture.Bits(), pixels * sizeof(TPixel), deadline); read != TRead::Done)
    return refused(read);
  char beyond = 0;
  const TRead read = ReadFully(fd, &beyond, 1, deadline);
  if (read == TRead::Done) return TRefusal{"the decoder wrote more than its picture"};
  if (read != TRead::Ended) return refused(read);
  return std::nullopt;
}

void SetAlpha(TBitmap& picture) {
  const TPixel* pixel = picture.Bits();
  const TPixel* end = pixel + static_cast<std::size_t>(picture.Width()) * picture.Height();
  picture.AlphaChannel = std::any_of(pixel, end, [](TPixel p) { return (p >> 24) != 0xFF; });
  picture.PixelFormat = picture.AlphaChannel ? pf32bit : pf24bit;
  picture.Palette.clear();
}

std::string Ending(int status) {
  if (WIFSIGNALED(status)) return "the decoder was ended by signal " + std::to_string(WTERMSIG(status));
  return "the decoder ended with status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

// One of the decoders allowed at once, taken for one decode.
class TDecoderProcesses::TSlot {
 public:
  TSlot(TDecoderProcesses& owner, TClock::time_point deadline) : FOwner(owner) {
    std::unique_lock lock(owner.FLock);
    if (!owner.FChanged.wait_until(lock, deadline,
                                   [&] { return owner.FStopping || owner.FDecoding < owner.FMaxRunning; }))
      throw EGraphicError("cannot decode picture: no decoder became free in time");
    if (owner.FStopping) throw EGraphicError("cannot decode picture: the program is ending");
    ++owner.FDecoding;
  }
  ~TSlot() {
    std::lock_guard lock(FOwner.FLock);
    --FOwner.FDecoding;
    FOwner.FChanged.notify_all();
  }
  TSlot(const TSlot&) = delete;
  TSlot& operator=(const TSlot&) = delete;

 private:
  TDecoderProcesses& FOwner;
};

// A started decoder process, always waited for: ended first when it has not ended by itself.
// It is signalled and waited for under the owner's lock only, so that its process id is never
// signalled once it has been waited for (and could belong to another process).
class TDecoderProcesses::TChild {
 public:
  TChild(TDecoderProcesses& owner, pid_t pid) : FOwner(owner), FPid(pid) {}
  ~TChild() {
    if (FPid > 0) WaitUntil(TClock::time_point::min());
  }
  TChild(const TChild&) = delete;
  TChild& operator=(const TChild&) = delete;

  // Its exit status: waits for it up to the deadline, then ends it.
  int WaitUntil(TClock::time_point deadline) {
    int status = 0;
    auto pause = std::chrono::microseconds(100);
    bool killed = false;
    while (!TryWait(status)) {
      if (!killed && TClock::now() >= deadline) {
        std::lock_guard lock(FOwner.FLock);
        kill(FPid, SIGKILL);
        killed = true;
      }
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::microseconds(5000));
    }
    FPid = 0;
    return status;
  }

 private:
  bool TryWait(int& status) {
    std::lock_guard lock(FOwner.FLock);
    const pid_t waited = waitpid(FPid, &status, WNOHANG);
    if (waited == 0) return false;
    FOwner.FRunning.erase(FPid);
    FOwner.FChanged.notify_all();
    if (waited < 0) status = W_EXITCODE(0, SIGKILL);  // not ours to wait for any more
    return true;
  }

  TDecoderProcesses& FOwner;
  pid_t FPid;
};

TDecoderProcesses::TDecoderProcesses(std::string program, int maxRunning)
    : FProgram(std::move(program)), FMaxRunning(std::max(1, maxRunning)) {}

TDecoderProcesses::~TDecoderProcesses() {
  Stop();
  std::unique_lock lock(FLock);
  FChanged.wait(lock, [this] { return FDecoding == 0; });
}

void TDecoderProcesses::Stop() {
  std::lock_guard lock(FLock);
  FStopping = true;
  for (const pid_t pid : FRunning) kill(pid, SIGKILL);
  FChanged.notify_all();
}

int TDecoderProcesses::Running() const {
  std::lock_guard lock(FLock);
  return static_cast<int>(FRunning.size());
}

pid_t TDecoderProcesses::Start(std::string_view type, int width, int height, const TDecodeLimits& limits, int input,
                               int output, TClock::time_point deadline) {
  const auto time = std::chrono::ceil<std::chrono::milliseconds>(deadline - TClock::now());
  const TDecoderCall call{std::string(type), width, height, limits.MaxBytes,
                          std::max(time, std::chrono::milliseconds(1))};
  std::vector<std::string> arguments = DecoderArguments(call);
  arguments.insert(arguments.begin(), FProgram);
  std::vector<std::string> environment = DecoderEnvironment(limits.MaxBytes);
  const std::vector<char*> argv = Pointers(arguments);
  const std::vector<char*> envp = Pointers(environment);

  // The picture on standard input, the answer on standard output, nothing else open; every
  // signal as a new program has it (the program blocks some and ignores SIGPIPE).
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  int error = 0;
  {
    // Started under the lock, so that Stop either refuses it or finds it running.
    std::lock_guard lock(FLock);
    if (FStopping)
      error = ECANCELED;
    else if ((error = posix_spawn(&pid, FProgram.c_str(), &actions, &attributes, argv.data(), envp.data())) == 0)
      FRunning.insert(pid);
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error == ECANCELED) throw EGraphicError("cannot decode picture: the program is ending");
  if (error != 0) {
    errno = error;
    Fail("cannot start the decoder " + FProgram);
  }
  return pid;
}

void TDecoderProcesses::Decode(std::string_view bytes, std::string_view type, int width, int height,
                               const TDecodeLimits& limits, TBitmap& bitmap) {
  // A decode without a deadline gets the usual one: nothing waits for a decoder for good.
  const TClock::time_point deadline =
      limits.Deadline == TClock::time_point::max() ? TClock::now() + TDecodeLimits::kDefaultTime : limits.Deadline;
  TFd input = InputHolding(bytes);
  TPipe answer = AnswerPipe();
  const TSlot slot(*this, deadline);
  TChild child(*this, Start(type, width, height, limits, input.Get(), answer.Write.Get(), deadline));
  // Only the decoder holds the answer's writing end now: its end is the answer's end.
  answer.Write.Reset();
  input.Reset();
  TBitmap picture;
  const std::optional<TRefusal> refusal = ReadAnswer(answer.Read.Get(), deadline, limits, picture);
  // A decoder whose answer is refused is ended now, unless it had ended by itself: then its
  // status tells why.
  const bool ended = !refusal || refusal->DecoderEnded;
  const int status = child.WaitUntil(ended ? deadline : TClock::time_point::min());
  const bool failed = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  if (ended && failed) throw EGraphicError("cannot decode picture: " + Ending(status));
  if (refusal) throw EGraphicError("cannot decode picture: " + refusal->Reason);
  SetAlpha(picture);
  bitmap.Exchange(picture);
}

namespace {

// Made once and never freed: a decoding thread left to end by itself at the program's end may
// still use it while the program's statics are destroyed.
std::atomic<TDecoderProcesses*> ProgramDecoders{nullptr};

}  // namespace

void UsePictureDecoder(const std::string& program) {
  ProgramDecoders.store(new TDecoderProcesses(program));  // an earlier one is kept, see above
}

TDecoderProcesses* PictureDecoders() { return ProgramDecoders.load(); }

void StopPictureDecoders() {
  if (TDecoderProcesses* decoders = ProgramDecoders.load()) decoders->Stop();
}
