// The staging ring of the X11 presenter: a block handed out must never overlap a block whose
// request the server has not processed yet, and a ring whose requests are all processed must
// always have room.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/backend/PresentRing.h"

namespace {

constexpr unsigned long kFree = 0;

// Byte by byte, which request still reads it (kFree: none).
struct TOwnerModel {
  std::vector<unsigned long> Owner;
  explicit TOwnerModel(std::size_t capacity) : Owner(capacity, kFree) {}
  bool Writable(std::size_t start, std::size_t size, unsigned long processed) const {
    for (std::size_t i = start; i < start + size; ++i)
      if (Owner[i] != kFree && Owner[i] > processed) return false;
    return true;
  }
  void Give(std::size_t start, std::size_t size, unsigned long sequence) {
    for (std::size_t i = start; i < start + size; ++i) Owner[i] = sequence;
  }
};

TEST(PresentRing, NeverHandsOutBytesARequestInFlightStillReads) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    std::mt19937 random(seed);
    const std::size_t capacity = 97;
    TPresentRing ring(capacity);
    TOwnerModel model(capacity);
    unsigned long sequence = 0, processed = 0;
    int refused = 0;
    for (int step = 0; step < 20000; ++step) {
      std::size_t size = 1 + random() % (random() % 4 == 0 ? capacity : 20);
      ++sequence;
      if (random() % 3 == 0) processed += random() % (sequence - processed + 1);  // the server catches up a little
      std::optional<std::size_t> at = ring.Reserve(size, sequence, processed);
      if (!at) {
        ++refused;
        processed = sequence;  // as after XSync
        ring.Clear();
        at = ring.Reserve(size, sequence, processed);
        ASSERT_TRUE(at) << "an idle ring refused " << size << " bytes";
      }
      ASSERT_LE(*at + size, capacity);
      ASSERT_TRUE(model.Writable(*at, size, processed)) << "seed " << seed << " step " << step;
      model.Give(*at, size, sequence);
    }
    EXPECT_GT(refused, 0);  // the full ring was exercised
  }
}

TEST(PresentRing, ReusesSpaceOnlyOnceTheServerHasProcessedIt) {
  TPresentRing ring(100);
  EXPECT_EQ(ring.Reserve(40, 1, 0), 0u);
  EXPECT_EQ(ring.Reserve(40, 2, 0), 40u);
  EXPECT_EQ(ring.Reserve(40, 3, 0), std::nullopt);  // 20 at the end, and the start is still read
  EXPECT_EQ(ring.Reserve(20, 3, 0), 80u);
  EXPECT_EQ(ring.Reserve(30, 4, 1), 0u);            // request 1 done: its block comes round again
  EXPECT_EQ(ring.Reserve(20, 5, 1), std::nullopt);  // only 10 before request 2's block
  EXPECT_EQ(ring.Reserve(10, 5, 1), 30u);
  EXPECT_EQ(ring.Reserve(60, 6, 5), 0u);  // all done: from the start again
}

TEST(PresentRing, RefusesBlocksItCanNeverHold) {
  TPresentRing ring(64);
  EXPECT_EQ(ring.Reserve(0, 1, 0), std::nullopt);
  EXPECT_EQ(ring.Reserve(65, 1, 0), std::nullopt);
  EXPECT_EQ(ring.Reserve(64, 1, 0), 0u);
}

}  // namespace
