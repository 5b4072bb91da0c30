#include "workspace/AutoSave.h"

#include <chrono>
#include <cstring>
#include <exception>

#include "platform/backend/Backend.h"
#include "platform/graphics/Bitmap.h"
#include "platform/ui/Application.h"
#include "platform/ui/Timer.h"

// Everything the writer touches, under Mutex. The snapshot belongs to the writer while a job is
// out, and to the user-interface thread otherwise.
struct TAutoSave::TShared {
  std::unique_ptr<TBitmap> Snapshot = std::make_unique<TBitmap>();
  std::mutex Mutex;
  std::condition_variable Wake;
  std::string JobPath;  // non-empty: a job waits for the writer
  bool Busy = false;    // a job is out (waiting or being written)
  bool Quit = false;
  bool Ended = false;       // the writer has returned
  bool LastFailed = false;  // the outcome of the last job
  unsigned SavesDone = 0;
  unsigned SavesFailed = 0;
};

TAutoSave::TAutoSave(const TBitmap& drawing, std::function<std::string()> target)
    : FDrawing(drawing),
      FTarget(std::move(target)),
      FTimer(std::make_unique<TTimer>(nullptr)),
      FShared(std::make_shared<TShared>()) {
  FTimer->SetEnabled(false);
  FTimer->OnTimer = [this](TObject*) { Tick(); };
  FWriter = std::thread([shared = FShared] { Work(shared); });
}

TAutoSave::~TAutoSave() {
  FTimer->SetEnabled(false);
  std::unique_lock lock(FShared->Mutex);
  FShared->Quit = true;
  FShared->Wake.notify_all();
  const unsigned wait = FAbandoned ? 0 : kEndWaitMs;
  const bool ended = FShared->Wake.wait_for(lock, std::chrono::milliseconds(wait), [this] { return FShared->Ended; });
  lock.unlock();
  if (ended)
    FWriter.join();
  else
    FWriter.detach();  // it holds its own share of the state and ends with the process
}

std::uint64_t TAutoSave::Now() const { return Application->Backend().NowMs(); }

void TAutoSave::Changed() {
  if (FStopped) return;
  const std::uint64_t now = Now();
  if (!FUnsaved) {
    FUnsaved = true;
    FUnsavedSince = now;
  } else if (now - FUnsavedSince >= kLongestUnsavedMs) {
    Save();
  }
}

void TAutoSave::GestureEnded() {
  if (FStopped) return;
  if (!FUnsaved) {
    FUnsaved = true;
    FUnsavedSince = Now();
  }
  // Restarting the timer moves the save on while gestures follow each other quickly; the
  // longest-unsaved rule still saves during a long run of them.
  SaveAgainIn(kQuietMs);
  if (Now() - FUnsavedSince >= kLongestUnsavedMs) Save();
}

void TAutoSave::Tick() { Save(); }

void TAutoSave::SaveAgainIn(unsigned ms) {
  FTimer->SetEnabled(false);
  FTimer->SetInterval(ms);
  FTimer->SetEnabled(true);
}

void TAutoSave::Save() {
  FTimer->SetEnabled(false);
  if (FStopped) return;
  TakeOutcome();
  if (FAwaiting) {
    // The writer still has the snapshot: look again shortly.
    SaveAgainIn(kRetryMs);
    return;
  }
  if (!FUnsaved || FDrawing.Empty()) return;
  if (const std::uint64_t now = Now(); now < FNotBefore) {
    SaveAgainIn(static_cast<unsigned>(FNotBefore - now));
    return;
  }
  std::string path = FTarget();
  if (path.empty()) {
    FNotBefore = Now() + kRetryFailedMs;
    SaveAgainIn(kRetryFailedMs);
    return;
  }
  TakeSnapshot();
  FSavingSince = FUnsavedSince;
  // Unsaved again only if this save fails or the drawing changes meanwhile.
  FUnsaved = false;
  FAwaiting = true;
  {
    std::lock_guard lock(FShared->Mutex);
    FShared->JobPath = std::move(path);
    FShared->Busy = true;
  }
  FShared->Wake.notify_all();
  SaveAgainIn(kRetryMs);  // to learn how it went
}

void TAutoSave::TakeOutcome() {
  if (!FAwaiting) return;
  bool failed = false;
  {
    std::lock_guard lock(FShared->Mutex);
    if (FShared->Busy) return;
    failed = FShared->LastFailed;
  }
  FAwaiting = false;
  if (!failed) return;
  // The changes of the failed save are still not on disk: they wait for the next try, and count
  // as old as they are for the longest-unsaved rule.
  FUnsaved = true;
  FUnsavedSince = FSavingSince;
  FNotBefore = Now() + kRetryFailedMs;
}

void TAutoSave::TakeSnapshot() {
  // The only cost on the user-interface thread: one copy of the pixels (storage is reused while
  // the drawing keeps its size).
  TBitmap& snapshot = *FShared->Snapshot;
  if (snapshot.Width() != FDrawing.Width() || snapshot.Height() != FDrawing.Height()) {
    snapshot.SetSize(0, 0);
    snapshot.SetSize(FDrawing.Width(), FDrawing.Height());
  }
  std::memcpy(
      snapshot.Bits(), FDrawing.Bits(),
      static_cast<std::size_t>(FDrawing.Width()) * static_cast<std::size_t>(FDrawing.Height()) * sizeof(TPixel));
}

void TAutoSave::Work(const std::shared_ptr<TShared>& shared) {
  std::unique_lock lock(shared->Mutex);
  for (;;) {
    shared->Wake.wait(lock, [&] { return shared->Quit || !shared->JobPath.empty(); });
    if (shared->JobPath.empty()) break;  // quitting with nothing to write
    const std::string path = std::move(shared->JobPath);
    shared->JobPath.clear();
    lock.unlock();
    bool failed = false;
    try {
      shared->Snapshot->SaveToFile(path);
    } catch (const std::exception&) {
      failed = true;  // the user-interface thread learns it and tries again later
    }
    lock.lock();
    shared->Busy = false;
    shared->LastFailed = failed;
    ++shared->SavesDone;
    if (failed) ++shared->SavesFailed;
    shared->Wake.notify_all();
  }
  shared->Ended = true;
  shared->Wake.notify_all();
}

void TAutoSave::WaitIdle() {
  std::unique_lock lock(FShared->Mutex);
  FShared->Wake.wait(lock, [this] { return !FShared->Busy; });
}

bool TAutoSave::Stop(unsigned limitMs) {
  FStopped = true;
  FTimer->SetEnabled(false);
  std::unique_lock lock(FShared->Mutex);
  FAbandoned = !FShared->Wake.wait_for(lock, std::chrono::milliseconds(limitMs), [this] { return !FShared->Busy; });
  return !FAbandoned;
}

unsigned TAutoSave::SavesDone() const {
  std::lock_guard lock(FShared->Mutex);
  return FShared->SavesDone;
}

unsigned TAutoSave::SavesFailed() const {
  std::lock_guard lock(FShared->Mutex);
  return FShared->SavesFailed;
}
