#include "controls/sliding/SlideTimerThread.h"

#include <chrono>

#include "platform/ui/Application.h"
#include "platform/ui/Timer.h"

TSlideTimerThread::TSlideTimerThread() = default;

TSlideTimerThread::~TSlideTimerThread() { Terminate(); }

int TSlideTimerThread::TickInterval() const {
  std::lock_guard lock(FMutex);
  return FInterval;
}

void TSlideTimerThread::SetTickInterval(int ms) {
  if (ms < 1) return;
  {
    std::lock_guard lock(FMutex);
    FInterval = ms;
  }
  if (FVirtualTimer) FVirtualTimer->SetInterval(static_cast<unsigned>(ms));
}

bool TSlideTimerThread::Suspended() const {
  std::lock_guard lock(FMutex);
  return FSuspended;
}

bool TSlideTimerThread::Terminated() const {
  std::lock_guard lock(FMutex);
  return FTerminated;
}

void TSlideTimerThread::Suspend() {
  {
    std::lock_guard lock(FMutex);
    if (FTerminated || FSuspended) return;
    FSuspended = true;
  }
  FWake.notify_all();
  if (FVirtualTimer) FVirtualTimer->SetEnabled(false);
}

void TSlideTimerThread::Resume() {
  {
    std::lock_guard lock(FMutex);
    if (FTerminated || !FSuspended) return;
    FSuspended = false;
  }
  FWake.notify_all();
  Start();
  if (FVirtualTimer) FVirtualTimer->SetEnabled(true);
}

void TSlideTimerThread::Terminate() {
  {
    std::lock_guard lock(FMutex);
    FTerminated = true;
  }
  FWake.notify_all();
  if (FThread.joinable()) FThread.join();
  FVirtualTimer.reset();
  if (Application) Application->RemovePosted(this);
}

bool TSlideTimerThread::ClockIsVirtual() const {
  return Application && Application->HasBackend() && Application->Backend().PacesWorkersOnClock();
}

void TSlideTimerThread::Start() {
  if (FThread.joinable() || FVirtualTimer) return;
  if (ClockIsVirtual())
    StartVirtual();
  else
    FThread = std::thread([this] { Execute(); });
}

// On a virtual clock the loop's own timer does the waiting; the tick still travels through the
// posted-work queue, as from the thread.
void TSlideTimerThread::StartVirtual() {
  FVirtualTimer = std::make_unique<TTimer>(nullptr);
  FVirtualTimer->SetEnabled(false);
  FVirtualTimer->SetInterval(static_cast<unsigned>(TickInterval()));
  FVirtualTimer->OnTimer = [this](TObject*) {
    {
      std::lock_guard lock(FMutex);
      if (FTerminated || FSuspended || FTickQueued) return;
      FTickQueued = true;
    }
    PostTick();
  };
}

// The thread keeps the scheduling of the thread that started it: it only sleeps and posts, which
// costs nothing, and a lower class (SCHED_IDLE) would leave it waiting behind every busy program,
// so that the animation runs late exactly when the machine is loaded.
void TSlideTimerThread::Execute() {
  std::unique_lock lock(FMutex);
  while (!FTerminated) {
    FWake.wait(lock, [&] { return FTerminated || !FSuspended; });
    if (FTerminated) break;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(FInterval);
    // Pausing or ending cuts the wait short; after a pause the next tick comes a full interval
    // after the resume.
    if (FWake.wait_until(lock, deadline, [&] { return FTerminated || FSuspended; })) continue;
    if (FTickQueued) continue;  // the loop has not taken the last tick yet
    FTickQueued = true;
    lock.unlock();
    PostTick();
    lock.lock();
  }
}

void TSlideTimerThread::PostTick() {
  if (Application) Application->Post([this] { Deliver(); }, this);
}

void TSlideTimerThread::Deliver() {
  {
    std::lock_guard lock(FMutex);
    FTickQueued = false;
    if (FTerminated || FSuspended) return;
  }
  if (!OnTick) return;
  ++FDelivered;
  try {
    OnTick(this);
  } catch (...) {
    // A failed tick leaves the control as it was; the animation goes on with the next one.
  }
}
