// The sliding controls' timers on real threads (run under ThreadSanitizer as well): ticks arrive on
// the user-interface thread only, pausing stops them, and controls may be destroyed while their
// timers tick, are paused or were never started, without a tick reaching them afterwards.
#include <gtest/gtest.h>

#include <sched.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/sliding/SlidingFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

class TThreadProbe : public TSlideControl {
 public:
  explicit TThreadProbe(TComponent* AOwner) : TSlideControl(AOwner) {}
  void SlideTick(TObject*) override {
    EXPECT_EQ(std::this_thread::get_id(), UiThread);
    ++TickCount;  // plain int: only the user-interface thread touches it
    if (OnProbeTick) OnProbeTick();
  }
  std::thread::id UiThread = std::this_thread::get_id();
  int TickCount = 0;
  std::function<void()> OnProbeTick;
};

class SlideTimerThreadsTest : public SlidingTest {
 protected:
  void SetUp() override {
    SlidingTest::SetUp();
    Headless->PaceWorkersOnClock = false;  // real threads, real time
    Show();
  }
  TThreadProbe* MakeProbe(int interval) {
    auto* c = new TThreadProbe(Form);
    c->SetParent(Form);
    c->SetBounds(0, 0, 10, 10);
    c->SetInterval(interval);
    return c;
  }
  // Runs the loop in real time until done() or the time is up; returns done().
  bool PumpUntil(const std::function<bool()>& done, int ms = 5000) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (!done() && Clock::now() < end) {
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  void PumpFor(int ms) {
    PumpUntil([] { return false; }, ms);
  }
};

TEST_F(SlideTimerThreadsTest, TicksComeOnTheUiThreadAndStopWhenATickPauses) {
  TThreadProbe* c = MakeProbe(2);
  c->OnProbeTick = [c] {
    if (c->TickCount == 5) c->PauseTimer();
  };
  c->ResumeTimer();
  ASSERT_TRUE(PumpUntil([&] { return c->TickCount >= 5; }));
  PumpFor(100);
  EXPECT_EQ(c->TickCount, 5);
  EXPECT_FALSE(c->TimerRunning());

  c->ResumeTimer();
  ASSERT_TRUE(PumpUntil([&] { return c->TickCount >= 7; }));
}

TEST_F(SlideTimerThreadsTest, PauseAndResumeFromTheUiThreadWhileTicking) {
  TThreadProbe* c = MakeProbe(1);
  for (int round = 0; round < 20; ++round) {
    c->ResumeTimer();
    const int before = c->TickCount;
    ASSERT_TRUE(PumpUntil([&] { return c->TickCount > before; })) << "round " << round;
    c->PauseTimer();
    const int paused = c->TickCount;
    PumpFor(5);
    EXPECT_EQ(c->TickCount, paused) << "a tick came while paused, round " << round;
  }
}

// The interval is long; ending the timer must not wait for it.
TEST_F(SlideTimerThreadsTest, DestroyingWakesTheWaitingThreadAtOnce) {
  TThreadProbe* c = MakeProbe(1000);
  c->ResumeTimer();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const auto start = Clock::now();
  c->Free();
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(800));
}

TEST_F(SlideTimerThreadsTest, ManyControlsDestroyedWhileTickingPausedOrNeverStarted) {
  std::vector<TThreadProbe*> controls;
  int ticksAfterDestruction = 0;
  for (int i = 0; i < 24; ++i) controls.push_back(MakeProbe(1 + i % 3));
  for (int i = 0; i < 24; ++i)
    if (i % 4 != 3) controls[i]->ResumeTimer();  // every fourth never starts
  ASSERT_TRUE(PumpUntil([&] { return controls[0]->TickCount >= 3 && controls[1]->TickCount >= 3; }));
  for (int i = 0; i < 24; i += 4) controls[i]->PauseTimer();

  // Let ticks pile up in the queue unhandled, then destroy every other control.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  for (int i = 0; i < 24; i += 2) {
    controls[i]->OnProbeTick = [&] { ++ticksAfterDestruction; };
    controls[i]->Free();
    controls[i] = nullptr;
  }
  PumpFor(50);
  EXPECT_EQ(ticksAfterDestruction, 0);
  for (int i = 1; i < 24; i += 2) {
    if (i % 4 == 3) continue;
    EXPECT_GT(controls[i]->TickCount, 0) << "control " << i;
  }
  // The rest go with the form, still ticking.
}

// The scheduling policy of each of this process's threads, from /proc (field 41 of stat).
std::vector<int> ThreadPolicies() {
  std::vector<int> policies;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream stat(task.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // The command name in parentheses may hold spaces: fields are counted after its end.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int n = 3; n <= 41 && fields >> field; ++n)
      if (n == 41) policies.push_back(std::stoi(field));
  }
  return policies;
}

// A timer thread that only sleeps and posts costs nothing at the program's own priority, and at
// the lowest (SCHED_IDLE) it would wait behind every busy program: the animation must keep its
// pace on a loaded machine.
TEST_F(SlideTimerThreadsTest, TimerThreadsRunAtTheProgramsOwnPriority) {
  TThreadProbe* c = MakeProbe(2);
  c->ResumeTimer();
  ASSERT_TRUE(PumpUntil([c] { return c->TickCount >= 3; }));
  const std::vector<int> policies = ThreadPolicies();
  EXPECT_GE(policies.size(), 2u);
  for (int policy : policies) EXPECT_EQ(policy, SCHED_OTHER);
  c->PauseTimer();
}

}  // namespace
