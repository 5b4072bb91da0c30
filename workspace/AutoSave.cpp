#include "workspace/AutoSave.h"

#include <cstring>
#include <exception>

#include "platform/backend/Backend.h"
#include "platform/graphics/Bitmap.h"
#include "platform/ui/Application.h"
#include "platform/ui/Timer.h"

TAutoSave::TAutoSave(const TBitmap& drawing, std::function<std::string()> target)
    : FDrawing(drawing),
      FTarget(std::move(target)),
      FTimer(std::make_unique<TTimer>(nullptr)),
      FSnapshot(std::make_unique<TBitmap>()) {
  FTimer->SetEnabled(false);
  FTimer->OnTimer = [this](TObject*) { Save(); };
  FWriter = std::thread([this] { Work(); });
}

TAutoSave::~TAutoSave() {
  FTimer->SetEnabled(false);
  {
    std::lock_guard lock(FMutex);
    FQuit = true;
  }
  FWake.notify_all();
  FWriter.join();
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
  FTimer->SetEnabled(false);
  FTimer->SetInterval(kQuietMs);
  FTimer->SetEnabled(true);
  if (Now() - FUnsavedSince >= kLongestUnsavedMs) Save();
}

void TAutoSave::Save() {
  FTimer->SetEnabled(false);
  if (FStopped || !FUnsaved || FDrawing.Empty()) return;
  {
    std::unique_lock lock(FMutex);
    if (FBusy) {
      // The writer still has the snapshot: try again shortly.
      lock.unlock();
      FTimer->SetInterval(kRetryMs);
      FTimer->SetEnabled(true);
      return;
    }
  }
  std::string path = FTarget();
  TakeSnapshot();
  FUnsaved = false;
  {
    std::lock_guard lock(FMutex);
    FJobPath = std::move(path);
    FBusy = true;
  }
  FWake.notify_all();
}

void TAutoSave::TakeSnapshot() {
  // The only cost on the user-interface thread: one copy of the pixels (storage is reused while
  // the drawing keeps its size).
  if (FSnapshot->Width() != FDrawing.Width() || FSnapshot->Height() != FDrawing.Height()) {
    FSnapshot->SetSize(0, 0);
    FSnapshot->SetSize(FDrawing.Width(), FDrawing.Height());
  }
  std::memcpy(
      FSnapshot->Bits(), FDrawing.Bits(),
      static_cast<std::size_t>(FDrawing.Width()) * static_cast<std::size_t>(FDrawing.Height()) * sizeof(TPixel));
}

void TAutoSave::Work() {
  std::unique_lock lock(FMutex);
  for (;;) {
    FWake.wait(lock, [this] { return FQuit || !FJobPath.empty(); });
    if (FJobPath.empty()) return;  // quitting with nothing to write
    const std::string path = std::move(FJobPath);
    FJobPath.clear();
    lock.unlock();
    try {
      FSnapshot->SaveToFile(path);
    } catch (const std::exception&) {
      // Silent, as every save of the program: the next save tries again.
    }
    lock.lock();
    FBusy = false;
    ++FSavesDone;
    FWake.notify_all();
  }
}

void TAutoSave::WaitIdle() {
  std::unique_lock lock(FMutex);
  FWake.wait(lock, [this] { return !FBusy; });
}

void TAutoSave::Stop() {
  FStopped = true;
  FTimer->SetEnabled(false);
  WaitIdle();
}

unsigned TAutoSave::SavesDone() const {
  std::lock_guard lock(FMutex);
  return FSavesDone;
}
