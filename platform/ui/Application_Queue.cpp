// Work that waits for the loop: tasks posted from any thread, and timers on the backend's clock.
#include <algorithm>
#include <limits>

#include "platform/ui/Application.h"
#include "platform/ui/Timer.h"

void TApplication::Post(std::function<void()> work, const void* owner) {
  // The wake-up is sent under the lock, so that none can be under way once Shutdown has closed
  // posting and goes on to destroy the windows.
  std::lock_guard lock(FPostMutex);
  if (FPostingClosed) return;
  FPosted.push_back({std::move(work), owner});
  if (FBackend) FBackend->Wake();
}

void TApplication::RemovePosted(const void* owner) {
  std::lock_guard lock(FPostMutex);
  std::erase_if(FPosted, [&](const TPosted& p) { return p.Owner == owner; });
}

bool TApplication::RunPosted() {
  // Only what was waiting when the turn began: work posting more work does not starve input.
  std::size_t count;
  {
    std::lock_guard lock(FPostMutex);
    count = FPosted.size();
  }
  bool ran = false;
  for (; count > 0; --count) {
    TPosted next;
    {
      std::lock_guard lock(FPostMutex);
      if (FPosted.empty()) break;
      next = std::move(FPosted.front());
      FPosted.pop_front();
    }
    Guarded(nullptr, next.Work);
    ran = true;
  }
  return ran;
}

void TApplication::AddTimer(TTimer* timer) {
  if (std::find(FTimers.begin(), FTimers.end(), timer) == FTimers.end()) FTimers.push_back(timer);
}

void TApplication::RemoveTimer(TTimer* timer) { std::erase(FTimers, timer); }

bool TApplication::FireTimers() {
  if (!FBackend) return false;
  std::uint64_t now = FBackend->NowMs();
  // Due timers in the order of their due times (then of their starting); each fires once per turn.
  std::vector<TTimer*> due;
  for (TTimer* t : FTimers)
    if (t->Running() && t->Due() <= now) due.push_back(t);
  std::stable_sort(due.begin(), due.end(), [](TTimer* a, TTimer* b) { return a->Due() < b->Due(); });
  for (TTimer* t : due) {
    // An earlier handler may have stopped or destroyed this one.
    if (std::find(FTimers.begin(), FTimers.end(), t) == FTimers.end() || !t->Running()) continue;
    Guarded(t, [&] { t->Fire(now); });
  }
  return !due.empty();
}

int TApplication::MsToNextTimer() {
  std::uint64_t now = FBackend->NowMs();
  std::uint64_t next = std::numeric_limits<std::uint64_t>::max();
  for (TTimer* t : FTimers)
    if (t->Running()) next = std::min(next, t->Due());
  if (next == std::numeric_limits<std::uint64_t>::max()) return -1;
  return next <= now ? 0 : static_cast<int>(std::min<std::uint64_t>(next - now, 1'000'000));
}
