/*
 * Pins down how doubles become ints: a table covers ties and near-ties, and a second test covers
 * values an int cannot hold.
 */
#include "platform/system/Rounding.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

struct TRoundCase {
  double Value;
  int Expected;
};

TEST(Round, NearestWithHalvesToEven) {
  // The last row is the largest double below 0.5: adding 0.5 and truncating would give 1.
  const TRoundCase cases[] = {
      {0.0, 0},
      {0.4999999, 0},
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {314.5, 314},
      {315.5, 316},
      {2.5000001, 3},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {-2.6, -3},
      {-2.4, -2},
      {7.0, 7},
      {-7.0, -7},
      {1e9 + 0.5, 1000000000},
      {0.49999999999999994, 0},
  };
  for (const TRoundCase& c : cases) EXPECT_EQ(Round(c.Value), c.Expected) << c.Value;
}

// NaN lies on neither side of the range, so it gives 0 instead of a limit.
TEST(Round, ClampsOutsideTheIntRange) {
  EXPECT_EQ(Round(3e9), INT_MAX);
  EXPECT_EQ(Round(-3e9), INT_MIN);
  EXPECT_EQ(Round(std::numeric_limits<double>::infinity()), INT_MAX);
  EXPECT_EQ(Round(-std::numeric_limits<double>::infinity()), INT_MIN);
  EXPECT_EQ(Round(static_cast<double>(INT_MAX)), INT_MAX);
  EXPECT_EQ(Round(static_cast<double>(INT_MIN)), INT_MIN);
  EXPECT_EQ(Round(std::nan("")), 0);
}

}  // namespace
