// The slide menu manager's watch and its menus' timers on real threads (run under ThreadSanitizer
// as well) while hot keys and pointer moves keep arriving: ticks run on the user-interface thread
// only, nothing is reported as an error, and once the input stops the chain comes to rest hidden
// with every timer paused.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ManagerFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

TEST_F(TManagerTest, TimersOnRealThreadsWhileHotKeysAndPointerMovesArrive) {
  Headless->PaceWorkersOnClock = false;  // real threads, real time (no timer has started yet)
  for (TSlideMenu* m : Menus) {
    m->SetInterval(5);
    m->StepOut = 20;
    m->StepIn = 10;
  }
  const std::uint16_t keys[] = {VK_RIGHT, VK_DOWN, VK_RIGHT, VK_UP, VK_DOWN, VK_LEFT, VK_RETURN, VK_RIGHT, VK_END};
  const auto stop = Clock::now() + std::chrono::milliseconds(800);
  for (int step = 0; Clock::now() < stop; ++step) {
    switch (step % 6) {
      case 0: MoveTo(Man, 5, 5); break;
      case 1: MoveTo(Menus[step % 3], 10, 10); break;
      case 2: HotKey(keys[step % 9]); break;
      case 3: MoveAway(); break;
      case 4: HotKey(keys[(step + 4) % 9]); break;
      default: break;
    }
    for (int i = 0; i < 5; ++i) {
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Input stops with the pointer away and keyboard mode over: everything settles.
  if (Man->KeyboardMode()) HotKey(VK_END);
  MoveAway();
  auto resting = [&] {
    if (Man->TimerRunning()) return false;
    for (TSlideMenu* m : Menus)
      if (m->TimerRunning()) return false;
    return true;
  };
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (!(resting() && ChainHidden()) && Clock::now() < deadline) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(resting()) << "a timer still runs";
  EXPECT_TRUE(ChainHidden());
  for (TSlideMenu* m : Menus) EXPECT_EQ(m->Height(), 24) << "closed";
}
