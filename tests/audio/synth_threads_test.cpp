// The user-interface thread and the audio thread: events posted from one thread are picked up by
// the mixer rendering on another, without locks (run under ThreadSanitizer too).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/audio/SynthProbe.h"

namespace {

TEST(SynthThreadsTest, EventsPostedFromAnotherThreadArePickedUp) {
  TSynth synth;
  std::atomic<bool> heard{false};
  std::atomic<int> lost{0};
  // The producer strokes until the consumer has heard it, as a hand keeps moving.
  std::thread hand([&] {
    if (!synth.Post(Start(TToolSound::Scratch, 0.8f))) ++lost;
    while (!heard.load()) {
      if (!synth.Post(Move(0.8f, 15))) ++lost;
      std::this_thread::yield();
    }
    synth.Post(End(0.8f));
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  float loudest = 0;
  while (!heard.load() && std::chrono::steady_clock::now() < deadline) {
    const TRendered buffer = RenderBuffers(synth, 1);
    loudest = std::max(loudest, buffer.Peak());
    if (buffer.Rms(1) > 0.005f && buffer.Rms(1) > buffer.Rms(0)) heard = true;
  }
  heard = true;
  hand.join();
  EXPECT_GT(loudest, 0.005f) << "the stroke posted from the other thread was never heard";
  EXPECT_LE(loudest, 0.8f);
}

// Many events from a fast producer: a full queue drops events rather than blocking, and what
// gets through still plays.
TEST(SynthThreadsTest, AFloodOfEventsNeverBlocksTheProducer) {
  TSynth synth;
  std::atomic<bool> done{false};
  std::thread hand([&] {
    for (int i = 0; i < 200000; ++i) {
      synth.Post(i % 100 == 0 ? Start(TToolSound::Hiss, 0.5f) : Move(0.5f, 3));
    }
    done = true;
  });
  float loudest = 0;
  while (!done.load()) loudest = std::max(loudest, RenderBuffers(synth, 1).Peak());
  hand.join();
  loudest = std::max(loudest, RenderBuffers(synth, 2).Peak());
  EXPECT_GT(loudest, 0.0f);
  EXPECT_LE(loudest, 0.8f);
}

}  // namespace
