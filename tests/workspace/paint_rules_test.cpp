// The painting arithmetic on its own, without a window: the multi-pen star, one step of the
// smooth rainbow, the palette's colours and the ordering of a shape's corners.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "tests/workspace/RainbowStepCases.h"
#include "workspace/PaintRules.h"

namespace {

TEST(MultiPenStar, TurnsThePointByEighthsAboutTheCentre) {
  struct TCase {
    TPoint Centre, Point;
    std::array<TPoint, 8> Star;
  };
  // clang-format off
  const TCase cases[] = {
      // Straight right of the centre: the copies at the compass points and the diagonals.
      {{0, 0}, {100, 0}, {{{100, 0}, {71, -71}, {0, -100}, {-71, -71}, {-100, 0}, {-71, 71}, {0, 100}, {71, 71}}}},
      // Below and left (angle 233.13 rounds to 233 degrees), about another centre.
      {{430, 337}, {400, 377},
       {{{400, 377}, {437, 387}, {470, 367}, {480, 330}, {460, 297}, {423, 287}, {390, 307}, {380, 344}}}},
  };
  // clang-format on
  for (const TCase& c : cases) {
    std::array<TPoint, 8> star;
    ASSERT_TRUE(MultiPenStar(c.Point, c.Centre, star));
    EXPECT_EQ(star, c.Star) << c.Point.X << "," << c.Point.Y;
  }
}

TEST(MultiPenStar, KeepsTheDistanceAndFailsOnTheCentreLine) {
  const TPoint centre{200, 150};
  std::array<TPoint, 8> star;
  for (const TPoint p : {TPoint{170, 110}, TPoint{260, 100}, TPoint{201, 400}, TPoint{-50, 151}}) {
    ASSERT_TRUE(MultiPenStar(p, centre, star));
    const double radius = std::hypot(p.X - centre.X, p.Y - centre.Y);
    for (const TPoint& q : star) EXPECT_NEAR(std::hypot(q.X - centre.X, q.Y - centre.Y), radius, 1.5);
  }
  // x equal to the centre's: no angle, no star, and the array is left alone.
  star.fill({-7, -7});
  EXPECT_FALSE(MultiPenStar({200, 20}, centre, star));
  EXPECT_FALSE(MultiPenStar(centre, centre, star));
  EXPECT_EQ(star[3], (TPoint{-7, -7}));
}

TEST(RainbowStep, MovesEachComponentThreeTowardsTheTargetWrappingOnEightBits) {
  for (const TRainbowStepCase& c : kRainbowStepCases)
    EXPECT_EQ(RainbowStep(c.Colour, c.Target), c.Next) << std::hex << c.Colour;
  EXPECT_EQ(ColourDistance(RGB(10, 20, 30), RGB(13, 15, 31)), 3 + 5 + 1);
  EXPECT_EQ(ColourDistance(RGB(0, 0, 0), RGB(255, 255, 255)), 765);
}

TEST(PaletteColor, FollowsTheRowsAndColumnsOfThePalette) {
  // Green and red of each row, top to bottom; blue is 0, 64, 128, 192, 255 by column.
  constexpr std::array<std::array<unsigned, 2>, 25> rows = {{
      {0, 0},    {0, 64},  {0, 128},  {0, 192},   {0, 255},   {64, 255},  {64, 192},  {64, 128},  {64, 64},
      {64, 0},   {128, 0}, {128, 64}, {128, 128}, {128, 192}, {128, 255}, {192, 255}, {192, 192}, {192, 128},
      {192, 64}, {192, 0}, {255, 0},  {255, 64},  {255, 128}, {255, 192}, {255, 255},
  }};
  constexpr std::array<unsigned, 5> blue = {0, 64, 128, 192, 255};
  for (int column = 0; column < PaletteColumns; ++column)
    for (int row = 0; row < PaletteRows; ++row)
      EXPECT_EQ(PaletteColor(column, row), RGB(rows[row][1], rows[row][0], blue[column])) << column << "," << row;
}

TEST(NormalizeRect, PutsTheCornersInOrder) {
  const struct {
    TRect In, Out;
  } cases[] = {
      {{1, 2, 5, 9}, {1, 2, 5, 9}}, {{5, 9, 1, 2}, {1, 2, 5, 9}}, {{5, 2, 1, 9}, {1, 2, 5, 9}},
      {{1, 9, 5, 2}, {1, 2, 5, 9}}, {{3, 3, 3, 3}, {3, 3, 3, 3}},
  };
  for (const auto& c : cases) {
    TRect r = c.In;
    NormalizeRect(r);
    EXPECT_EQ(r, c.Out);
  }
}

}  // namespace
