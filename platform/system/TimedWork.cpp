/*
 * Runs the work on a second thread and waits for its flag. Both threads share ownership of the
 * flag and its mutex, so work that ends after the caller has left still finds them alive.
 */
#include "platform/system/TimedWork.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

struct TDone {
  std::mutex Mutex;
  std::condition_variable Ended;
  bool Done = false;
};

}  // namespace

bool RunWithin(unsigned limitMs, std::function<void()> work) {
  const auto done = std::make_shared<TDone>();
  std::thread worker([done, work = std::move(work)] {
    work();
    std::lock_guard lock(done->Mutex);
    done->Done = true;
    done->Ended.notify_all();
  });
  std::unique_lock lock(done->Mutex);
  // Testing Done also covers work that ended before the wait began.
  const bool ended = done->Ended.wait_for(lock, std::chrono::milliseconds(limitMs), [&] { return done->Done; });
  lock.unlock();
  if (ended)
    worker.join();
  else
    worker.detach();
  return ended;
}
