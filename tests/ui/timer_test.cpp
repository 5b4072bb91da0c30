// Timers run on the user-interface thread in the order of their due times on the backend's
// clock (virtual here); a disabled timer is silent, and enabling restarts its interval.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Timer.h"
#include "tests/support/HeadlessUi.h"

namespace {

class TimerTest : public HeadlessUiTest {
 protected:
  TTimer* Timer(const char* name, unsigned interval) {
    auto* t = new TTimer(Application);
    t->SetInterval(interval);
    t->OnTimer = [this, name](TObject*) {
      Fired.push_back(std::string(name) + "@" + std::to_string(Headless->NowMs()));
    };
    return t;
  }
  std::vector<std::string> Fired;
};

TEST_F(TimerTest, FireInOrderOfDueTimes) {
  Timer("a", 30);
  Timer("b", 20);
  TTimer* c = Timer("c", 50);
  Elapse(60);
  EXPECT_EQ(Fired, (std::vector<std::string>{"b@20", "a@30", "b@40", "c@50", "a@60", "b@60"}));
  c->SetEnabled(false);
  Fired.clear();
  Elapse(40);
  EXPECT_EQ(std::count_if(Fired.begin(), Fired.end(), [](auto& s) { return s[0] == 'c'; }), 0);
}

TEST_F(TimerTest, EnablingRestartsTheInterval) {
  TTimer* t = Timer("t", 1000);  // the platform's default interval
  t->SetEnabled(false);
  Elapse(700);
  t->SetEnabled(true);
  Elapse(999);
  EXPECT_TRUE(Fired.empty());
  Elapse(1);
  EXPECT_EQ(Fired, std::vector<std::string>{"t@1700"});
}

TEST_F(TimerTest, OneShotHandlerDisablesItself) {
  TTimer* t = Timer("once", 100);
  t->OnTimer = [&](TObject*) {
    t->SetEnabled(false);
    Fired.push_back("once");
  };
  Elapse(500);
  EXPECT_EQ(Fired, std::vector<std::string>{"once"});
}

TEST_F(TimerTest, LoopWaitsForTheNextTimerOnTheVirtualClock) {
  // The idle loop sleeps until the next due time, which the headless clock skips to.
  TForm* form = nullptr;
  TTimer* t = Timer("quit", 250);
  t->OnTimer = [&](TObject*) { form->Close(); };
  Application->CreateForm(form);  // the main form: closing it ends Run
  Application->Run();
  EXPECT_EQ(Headless->NowMs(), 250u);
}

TEST_F(TimerTest, DestroyedTimerNeverFires) {
  TTimer* a = Timer("a", 10);
  TTimer* b = Timer("b", 10);
  a->OnTimer = [&](TObject*) {
    if (b) b->Free();
    b = nullptr;
  };
  Elapse(30);
  EXPECT_TRUE(Fired.empty());
}

}  // namespace
