#include "platform/system/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Random, StaysInRangeAndAnswersZeroForEmptyRanges) {
  RandSeed(7);
  for (int n : {1, 2, 3, 255, 1000, 0x7FFFFFFF}) {
    for (int i = 0; i < 2000; ++i) {
      const int r = Random(n);
      ASSERT_GE(r, 0);
      ASSERT_LT(r, n);
    }
  }
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(-5), 0);
}

TEST(Random, SameSeedRepeatsTheSequenceAndOtherSeedsDiffer) {
  auto draw = [](std::uint32_t seed) {
    RandSeed(seed);
    std::vector<int> values;
    for (int i = 0; i < 50; ++i) values.push_back(Random(1000000));
    return values;
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
}

// With a fixed seed the outcome is fixed, so this cannot flake: it checks that all values of a
// small range come up about equally often (chi-square well below the 0.1% critical value).
TEST(Random, IsRoughlyUniform) {
  RandSeed(2024);
  constexpr int kBuckets = 255;
  constexpr int kDraws = kBuckets * 400;
  std::vector<int> counts(kBuckets);
  for (int i = 0; i < kDraws; ++i) ++counts[Random(kBuckets)];
  const double expected = static_cast<double>(kDraws) / kBuckets;
  double chiSquare = 0;
  for (int count : counts) chiSquare += (count - expected) * (count - expected) / expected;
  EXPECT_LT(chiSquare, 330.0);
}

TEST(Random, ScopedSourceReplacesAndRestores) {
  RandSeed(1);
  const int first = Random(1000);
  RandSeed(1);
  {
    std::vector<int> asked;
    TScopedRandomSource fixed([&asked](int n) {
      asked.push_back(n);
      return n - 1;
    });
    EXPECT_EQ(Random(10), 9);
    EXPECT_EQ(Random(255), 254);
    EXPECT_EQ(Random(0), 0);  // empty ranges never reach the source
    EXPECT_EQ(asked, (std::vector<int>{10, 255}));
  }
  // The built-in generator was not advanced by the replaced calls.
  EXPECT_EQ(Random(1000), first);
}

}  // namespace
