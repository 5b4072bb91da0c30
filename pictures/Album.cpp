#include "pictures/Album.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/PngCodec.h"
#include "platform/system/Files.h"
#include "platform/system/NewFile.h"

std::string AlbumPictureStem(const std::tm& when, int number) {
  char stamp[64];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", &when);
  return std::string(stamp) + (number > 1 ? " " + std::to_string(number) : "");
}

std::string AlbumPictureName(const std::tm& when, int number) { return AlbumPictureStem(when, number) + ".png"; }

std::string AlbumPictureStemNow() {
  const std::time_t now = std::time(nullptr);
  std::tm when{};
  localtime_r(&now, &when);
  return AlbumPictureStem(when, 1);
}

namespace {

// A key's line in the keys file: 16 hexadecimal digits.
constexpr std::size_t kKeyDigits = 16;
// A keys file larger than this is not the program's (a million pictures take 17 MB).
constexpr std::uintmax_t kMaxKeysFileSize = 64ull << 20;

}  // namespace

TAlbum::TAlbum(std::string folder, std::string keysFile)
    : FFolder(std::move(folder)), FKeysFile(std::move(keysFile)), FWriter([this] { Work(); }) {
  ReadKeys();
}

void TAlbum::ReadKeys() {
  if (FKeysFile.empty()) return;
  std::error_code error;
  if (std::filesystem::file_size(FKeysFile, error) > kMaxKeysFileSize || error) return;
  std::ifstream file(FKeysFile);
  std::string line;
  std::lock_guard lock(FMutex);
  // A line cut short by a killed program, or anything else, is no key.
  while (std::getline(file, line)) {
    if (line.size() != kKeyDigits) continue;
    TPictureKey key = 0;
    const auto [end, parsed] = std::from_chars(line.data(), line.data() + line.size(), key, 16);
    if (parsed == std::errc() && end == line.data() + line.size()) FKeys.insert(key);
  }
}

void TAlbum::AddKey(TPictureKey key) const {
  if (FKeysFile.empty()) return;
  // One write of a whole line at the end of the file, starting on a line of its own even after
  // a line that a killed run left unfinished. A failure only means that the picture may be kept
  // again in a later run.
  char line[kKeyDigits + 3];
  std::snprintf(line, sizeof line, "\n%016llx\n", static_cast<unsigned long long>(key));
  const int fd = ::open(FKeysFile.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  [[maybe_unused]] const ssize_t written = ::write(fd, line, kKeyDigits + 2);
  ::close(fd);
}

TAlbum::~TAlbum() {
  {
    std::lock_guard lock(FMutex);
    FQuit = true;
    FJobs.clear();
  }
  FWake.notify_all();
  FWriter.join();
}

void TAlbum::Keep(const TBitmap& picture) { Keep(picture, PictureKey(picture)); }

void TAlbum::Keep(const TBitmap& picture, TPictureKey key) {
  if (IsBlankPicture(picture)) return;
  {
    std::lock_guard lock(FMutex);
    if (!FKeys.insert(key).second) return;
  }
  TJob job;
  {
    // The copy goes into the memory of a picture already written when there is one: a fresh
    // screen-sized bitmap costs more in page faults than copying the pixels.
    std::lock_guard lock(FMutex);
    job.Picture = std::move(FSpare);
  }
  if (!job.Picture) job.Picture = std::make_unique<TBitmap>();
  job.Picture->Assign(picture);
  job.Key = key;
  Queue(std::move(job));
}

void TAlbum::KeepFile(const std::string& path) {
  TJob job;
  job.File = path;
  Queue(std::move(job));
}

bool TAlbum::Holds(TPictureKey key) const {
  std::lock_guard lock(FMutex);
  return FKeys.contains(key);
}

void TAlbum::Queue(TJob job) {
  // Named by the time the picture left the view, numbered within its second, so the album's
  // names keep the order of the child's work.
  const std::time_t now = std::time(nullptr);
  FInLastSecond = now == FLastSecond ? FInLastSecond + 1 : 1;
  FLastSecond = now;
  localtime_r(&now, &job.When);
  job.Number = FInLastSecond;
  {
    std::lock_guard lock(FMutex);
    FJobs.push_back(std::move(job));
  }
  FWake.notify_one();
}

bool TAlbum::Finish(std::chrono::milliseconds timeout) {
  std::unique_lock lock(FMutex);
  return FIdle.wait_for(lock, timeout, [this] { return FJobs.empty() && !FBusy; });
}

int TAlbum::Written() const {
  std::lock_guard lock(FMutex);
  return FWritten;
}

int TAlbum::Failed() const {
  std::lock_guard lock(FMutex);
  return FFailed;
}

void TAlbum::Work() {
  std::unique_lock lock(FMutex);
  for (;;) {
    FWake.wait(lock, [this] { return FQuit || !FJobs.empty(); });
    if (FQuit) return;
    TJob job = std::move(FJobs.front());
    FJobs.pop_front();
    FBusy = true;
    lock.unlock();
    Write(job);
    lock.lock();
    FBusy = false;
    if (FJobs.empty()) FIdle.notify_all();
  }
}

void TAlbum::Write(TJob& job) {
  if (job.File.empty()) {
    const bool written = WritePicture(*job.Picture, job);
    std::lock_guard lock(FMutex);
    if (!written) FKeys.erase(job.Key);  // so that the same picture may be tried again later
    if (!FSpare) FSpare = std::move(job.Picture);
    return;
  }
  TBitmap picture;
  try {
    picture.LoadFromFile(job.File);
  } catch (const std::exception& error) {
    Report(error.what());
    return;
  }
  job.Key = PictureKey(picture);
  bool held = IsBlankPicture(picture);
  if (!held) {
    std::lock_guard lock(FMutex);
    held = !FKeys.insert(job.Key).second;
  }
  if (held || WritePicture(picture, job)) {
    DeleteFile(job.File);
    return;
  }
  std::lock_guard lock(FMutex);
  FKeys.erase(job.Key);
}

bool TAlbum::WritePicture(const TBitmap& picture, const TJob& job) {
  try {
    std::error_code ignored;  // a folder that cannot be made fails the write below
    std::filesystem::create_directories(FFolder, ignored);
    CreateNewFile(
        FFolder, [&job](int attempt) { return AlbumPictureName(job.When, job.Number + attempt - 1); },
        [&picture](std::FILE* stream) { return WritePng(picture, stream); });
  } catch (const std::exception& error) {
    Report(error.what());
    return false;
  }
  AddKey(job.Key);
  std::lock_guard lock(FMutex);
  ++FWritten;
  FFailing = false;
  return true;
}

// The message with paths through an open folder's descriptor (/proc/self/fd/N/...) written as
// the folder's own path, which the reader can find.
std::string TAlbum::Readable(std::string text) {
  constexpr std::string_view prefix = "/proc/self/fd/";
  for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
    const std::size_t end = text.find('/', at + prefix.size());
    if (end == std::string::npos) break;
    std::error_code error;
    const std::filesystem::path real = std::filesystem::read_symlink(text.substr(at, end - at), error);
    if (!error) text.replace(at, end - at, real.string());
  }
  return text;
}

void TAlbum::Report(const std::string& why) {
  std::lock_guard lock(FMutex);
  ++FFailed;
  if (FFailing) return;
  FFailing = true;
  std::cerr << Readable("Tiko Daub: a picture could not be kept in the album " + FFolder + " (" + why + ")\n")
            << std::flush;
}
