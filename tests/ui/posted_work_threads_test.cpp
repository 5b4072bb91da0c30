// A worker thread that only sleeps and hands ticks to the user-interface thread, as the sliding
// controls' timers do: ticks run on the loop's thread, wake a waiting loop, and a control that
// goes away drops the ticks still queued for it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/ui/PaintBox.h"
#include "tests/support/HeadlessUi.h"

namespace {

class PostedWorkTest : public HeadlessUiTest {};

// A control with a ticking thread; its destructor stops the thread, then drops queued ticks.
class TTicker : public TPaintBox {
 public:
  explicit TTicker(TComponent* owner) : TPaintBox(owner) {
    FThread = std::thread([this] {
      while (!FStop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Application->Post([this] { Tick(); }, this);
      }
    });
  }
  ~TTicker() override {
    FStop = true;
    FThread.join();
    Application->RemovePosted(this);
  }
  void Tick() {
    EXPECT_EQ(std::this_thread::get_id(), UiThread);
    ++Ticks;  // plain int: only ever touched on the user-interface thread
    if (OnTick) OnTick();
  }
  std::thread::id UiThread = std::this_thread::get_id();
  int Ticks = 0;
  std::function<void()> OnTick;

 private:
  std::atomic<bool> FStop{false};
  std::thread FThread;
};

TEST_F(PostedWorkTest, TicksRunOnTheLoopThreadAndWakeIt) {
  TForm* form = nullptr;
  Application->CreateForm(form);
  auto* ticker = new TTicker(form);
  ticker->SetParent(form);
  ticker->OnTick = [&] {
    if (ticker->Ticks == 20) form->Close();
  };
  Application->Run();  // no timer: the loop sleeps until a tick wakes it
  EXPECT_GE(ticker->Ticks, 20);
}

TEST_F(PostedWorkTest, DestroyedControlDropsItsQueuedTicks) {
  auto* form = new TForm(Application);
  for (int round = 0; round < 20; ++round) {
    auto* ticker = new TTicker(form);
    std::this_thread::sleep_for(std::chrono::milliseconds(3));  // ticks pile up, unhandled
    ticker->Free();
    Application->ProcessMessages();  // would call into the freed control if any tick remained
  }
  auto* survivor = new TTicker(form);
  while (survivor->Ticks < 5) Application->HandleMessage();
  survivor->Free();
}

TEST_F(PostedWorkTest, PostsFromManyThreadsAllArrive) {
  std::atomic<int> posted{0};
  int ran = 0;
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([&] {
      for (int i = 0; i < 250; ++i) {
        Application->Post([&] { ++ran; });
        ++posted;
      }
    });
  while (ran < 1000) Application->HandleMessage();
  for (auto& w : workers) w.join();
  Application->ProcessMessages();
  EXPECT_EQ(ran, 1000);
  EXPECT_EQ(posted, 1000);
}

// What the watched window system saw; it outlives the window system, which Shutdown destroys.
struct TWakeWatch {
  std::atomic<bool> Destroying{false};
  std::atomic<bool> WokenAfterDestroy{false};
};

// A window system that notes a wake-up arriving after the first window was destroyed, and takes
// its time destroying windows, as a real one does.
class TWakeAfterDestroyBackend : public THeadlessBackend {
 public:
  explicit TWakeAfterDestroyBackend(TWakeWatch& watch) : THeadlessBackend(800, 600), FWatch(watch) {}
  void DestroyWindow(TWindowId window) override {
    FWatch.Destroying = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    THeadlessBackend::DestroyWindow(window);
  }
  void Wake() override {
    if (FWatch.Destroying) FWatch.WokenAfterDestroy = true;
    THeadlessBackend::Wake();
  }

 private:
  TWakeWatch& FWatch;
};

// Closing with controls still ticking: no wake-up is sent once windows are being destroyed (a
// wake-up to a window that is gone is an error of the window system).
TEST(PostedWorkShutdown, NoWakeUpReachesTheWindowSystemOnceWindowsGo) {
  TWakeWatch watched;
  Application->Initialize(std::make_unique<TWakeAfterDestroyBackend>(watched));
  TForm* first = nullptr;
  Application->CreateForm(first);
  first->Show();
  for (int i = 0; i < 3; ++i) {
    auto* form = new TForm(Application);
    form->Show();
    for (int t = 0; t < 3; ++t) new TTicker(form);
  }
  TForm* last = nullptr;
  Application->CreateForm(last);
  last->Show();
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  Application->ProcessMessages();
  ASSERT_FALSE(watched.Destroying);
  Application->Shutdown();
  EXPECT_FALSE(watched.WokenAfterDestroy);
}

}  // namespace
