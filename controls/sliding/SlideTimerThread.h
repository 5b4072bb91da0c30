#pragma once
// The animation timer of a sliding control. A worker thread at the program's own priority waits
// TickInterval milliseconds at a time and hands each tick to the user-interface thread through the
// application's posted-work queue; OnTick always runs there, so the control's fields are touched by
// one thread only. A paused timer waits on a condition variable without a timeout and wakes
// nothing. Under a backend whose clock is virtual (tests), the waiting is done on that clock by a
// timer of the loop instead, so slide sequences can be stepped tick by tick.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/ui/Types.h"

class TTimer;

class TSlideTimerThread : public TObject {
 public:
  using TTickEvent = std::function<void(TObject* Sender)>;

  // Created paused; the worker thread starts at the first Resume.
  TSlideTimerThread();
  // Ends the timer (Terminate) if that has not happened yet.
  ~TSlideTimerThread() override;
  TSlideTimerThread(const TSlideTimerThread&) = delete;
  TSlideTimerThread& operator=(const TSlideTimerThread&) = delete;

  // Runs on the user-interface thread once per tick, with this timer as Sender. Bind and change it
  // on the user-interface thread only. An exception it raises is swallowed; the next tick comes.
  TTickEvent OnTick;

  // Milliseconds between ticks, 50 at first. Values below 1 are ignored: a zero or negative wait
  // would spin.
  int TickInterval() const;
  void SetTickInterval(int ms);

  // Pausing takes effect at once: a tick already queued for the loop is dropped when it comes up,
  // and none follows until Resume. Safe to call from within a tick.
  bool Suspended() const;
  void Suspend();
  void Resume();

  // Ends the timer for good: the thread is woken at once and joined, and ticks still queued for the
  // loop are dropped. Call it on the user-interface thread (never from within a tick on a thread
  // other than it). Afterwards Suspend and Resume do nothing.
  void Terminate();
  bool Terminated() const;

  // Ticks that reached OnTick so far (statistics for tests and benchmarks).
  unsigned long TicksDelivered() const { return FDelivered; }

 private:
  void Start();
  void Execute();   // body of the worker thread
  void PostTick();  // hands one tick to the user-interface thread
  void Deliver();   // on the user-interface thread
  void StartVirtual();
  bool ClockIsVirtual() const;

  mutable std::mutex FMutex;
  std::condition_variable FWake;
  int FInterval = 50;
  bool FSuspended = true;
  bool FTerminated = false;
  bool FTickQueued = false;  // one tick at a time waits in the queue; late ticks merge into it
  std::thread FThread;
  std::unique_ptr<TTimer> FVirtualTimer;  // pacing on a virtual clock instead of FThread
  unsigned long FDelivered = 0;
};
