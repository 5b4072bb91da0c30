// Work with a deadline: the caller waits for work that ends in time, and goes on without work
// that hangs, which ends on its own later.
#include "platform/system/TimedWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

namespace {

TEST(TimedWork, WaitsForWorkThatEndsInTime) {
  int done = 0;
  EXPECT_TRUE(RunWithin(60000, [&done] { done = 1; }));
  EXPECT_EQ(done, 1);
}

TEST(TimedWork, GoesOnWithoutWorkThatHangs) {
  auto release = std::make_shared<std::promise<void>>();
  auto ended = std::make_shared<std::promise<void>>();
  std::shared_future<void> released = release->get_future().share();
  std::future<void> finished = ended->get_future();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(RunWithin(100, [released, ended] {
    released.wait();
    ended->set_value();
  }));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_EQ(finished.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
  // The work left behind still runs to its end once it can.
  release->set_value();
  EXPECT_EQ(finished.wait_for(std::chrono::seconds(60)), std::future_status::ready);
}

}  // namespace
