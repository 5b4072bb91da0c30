// Lines and Bezier curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "tests/graphics/PixelArt.h"

TEST(ThinLine, EndPixelIsLeftOutInEveryDirection) {
  // clang-format off
  const struct {
    TPoint from, to;
    const char* expected;
  } cases[] = {
      {{0, 0}, {4, 0}, "####.\n.....\n.....\n.....\n....."},
      {{4, 0}, {0, 0}, ".####\n.....\n.....\n.....\n....."},
      {{0, 0}, {0, 4}, "#....\n#....\n#....\n#....\n....."},
      {{0, 0}, {4, 4}, "#....\n.#...\n..#..\n...#.\n....."},
      {{4, 4}, {0, 0}, ".....\n.#...\n..#..\n...#.\n....#"},
      {{0, 4}, {4, 0}, ".....\n...#.\n..#..\n.#...\n#...."},
      {{0, 0}, {4, 2}, "##...\n..##.\n.....\n.....\n....."},
      {{2, 2}, {2, 2}, ".....\n.....\n.....\n.....\n....."},
  };
  // clang-format on
  for (const auto& c : cases) {
    TBitmap b(5, 5);
    b.Canvas().MoveTo(c.from.X, c.from.Y);
    b.Canvas().LineTo(c.to.X, c.to.Y);
    EXPECT_EQ(Art(b), c.expected) << c.from.X << "," << c.from.Y << " -> " << c.to.X << "," << c.to.Y;
    EXPECT_EQ(b.Canvas().PenPos, c.to);
  }
}

TEST(ThinLine, ClippedLinesKeepTheirPixels) {
  // A line partly outside, with negative coordinates, draws exactly the pixels of the same
  // line drawn on a canvas large enough to hold it.
  TBitmap big(40, 40), small(10, 10);
  TCanvas shifted;
  shifted.SetSurface(&big, {15, 15});
  for (TCanvas* c : {&shifted, &small.Canvas()}) {
    c->MoveTo(-13, -4);
    c->LineTo(22, 9);
    c->MoveTo(3, -15);
    c->LineTo(7, 20);
  }
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(small.Canvas().Pixels(x, y), shifted.Pixels(x, y)) << x << "," << y;
  EXPECT_GT(CountColor(small, clBlack), 8);
}

TEST(ThinLine, ClearPenDrawsNothingButMoves) {
  TBitmap b(4, 4);
  b.Canvas().Pen.Style = psClear;
  b.Canvas().LineTo(3, 3);
  EXPECT_EQ(CountColor(b, clBlack), 0);
  EXPECT_EQ(b.Canvas().PenPos, (TPoint{3, 3}));
}

namespace {

double DistanceToSegment(double px, double py, TPoint a, TPoint b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y, l2 = dx * dx + dy * dy;
  double t = l2 == 0 ? 0 : ((px - a.X) * dx + (py - a.Y) * dy) / l2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (a.X + t * dx), py - (a.Y + t * dy));
}

}  // namespace

TEST(WideLine, IsRoundAroundTheSegment) {
  const struct {
    int width;
    TPoint a, b;
  } cases[] = {{9, {20, 20}, {20, 20}}, {10, {12, 30}, {30, 14}}, {7, {5, 20}, {35, 20}}, {16, {20, 8}, {22, 34}}};
  for (const auto& c : cases) {
    TBitmap bitmap(41, 41);
    bitmap.Canvas().Pen.Width = c.width;
    bitmap.Canvas().MoveTo(c.a.X, c.a.Y);
    bitmap.Canvas().LineTo(c.b.X, c.b.Y);
    for (int y = 0; y < 41; ++y) {
      for (int x = 0; x < 41; ++x) {
        const double d = DistanceToSegment(x, y, c.a, c.b);
        const bool set = bitmap.Canvas().Pixels(x, y) == clBlack;
        if (d < c.width / 2.0 - 1) {
          EXPECT_TRUE(set) << c.width << " at " << x << "," << y;
        }
        if (d > c.width / 2.0 + 1) {
          EXPECT_FALSE(set) << c.width << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST(WideLine, HasExactlyPenWidthAcross) {
  for (int width : {2, 3, 4, 8, 9}) {
    TBitmap b(30, 30);
    b.Canvas().Pen.Width = width;
    b.Canvas().MoveTo(5, 15);
    b.Canvas().LineTo(25, 15);
    int across = 0;
    for (int y = 0; y < 30; ++y) across += b.Canvas().Pixels(15, y) == clBlack;
    EXPECT_EQ(across, width);
  }
}

TEST(WideLine, LongSegmentIsContinuous) {
  // Moves far longer than the pen width leave no gaps: every column the stroke crosses holds
  // one unbroken run of pen pixels.
  TBitmap b(400, 100);
  b.Canvas().Pen.Width = 6;
  b.Canvas().MoveTo(10, 10);
  b.Canvas().LineTo(390, 90);
  for (int x = 10; x <= 390; ++x) {
    int runs = 0;
    bool inside = false;
    for (int y = 0; y < 100; ++y) {
      const bool set = b.Canvas().Pixels(x, y) == clBlack;
      runs += set && !inside;
      inside = set;
    }
    EXPECT_EQ(runs, 1) << "column " << x;
  }
}

TEST(WideLine, JoinedSegmentsAreRound) {
  // Two segments meeting at a sharp angle: the join is covered by the round end, so the pixel
  // at the corner and its surroundings within the radius are all set.
  TBitmap b(40, 40);
  b.Canvas().Pen.Width = 9;
  b.Canvas().MoveTo(5, 35);
  b.Canvas().LineTo(20, 10);
  b.Canvas().LineTo(35, 35);
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx)
      if (dx * dx + dy * dy <= 16) {
        EXPECT_EQ(b.Canvas().Pixels(20 + dx, 10 + dy), clBlack) << dx << "," << dy;
      }
  EXPECT_EQ(b.Canvas().Pixels(20, 4), clWhite);
}

TEST(PolyBezier, SinglePointDrawsNothingAndACurveRunsFromFirstToLastPoint) {
  TBitmap b(30, 30);
  const std::vector<TPoint> one{{5, 5}};
  b.Canvas().PolyBezier(one);
  EXPECT_EQ(CountColor(b, clBlack), 0);

  const std::vector<TPoint> curve{{2, 25}, {2, 2}, {27, 2}, {27, 25}, {27, 28}, {10, 28}, {5, 28}};
  b.Canvas().Pen.Width = 3;
  b.Canvas().PolyBezier(curve);
  EXPECT_EQ(b.Canvas().Pixels(2, 25), clBlack);
  EXPECT_EQ(b.Canvas().Pixels(27, 25), clBlack);
  EXPECT_EQ(b.Canvas().Pixels(5, 28), clBlack);
  EXPECT_EQ(b.Canvas().Pixels(15, 15), clWhite);  // the curve bends around the middle
  // The top of the first curve lies at y = 2 + 0.75 * 23 ~ 7.
  EXPECT_EQ(b.Canvas().Pixels(14, 8), clBlack);
  EXPECT_EQ(b.Canvas().Pixels(14, 3), clWhite);
}

namespace {

// Draws a wide line on a fresh 120 x 120 bitmap, clipped to clip.
void DrawClipped(TBitmap& b, TRect clip, TPoint from, TPoint to, int width) {
  b.SetSize(120, 120);
  b.Canvas().SetClipRect(clip);
  b.Canvas().Pen.Width = width;
  b.Canvas().MoveTo(from.X, from.Y);
  b.Canvas().LineTo(to.X, to.Y);
}

bool SamePixels(const TBitmap& x, const TBitmap& y) {
  return x.Width() == y.Width() && x.Height() == y.Height() &&
         std::equal(x.Bits(), x.Bits() + std::size_t(x.Width()) * x.Height(), y.Bits());
}

}  // namespace

// A stroke goes onto the drawing and onto the screen with one pen: each canvas gets the pixels
// it would get alone, whatever its clip, whatever line came just before, however long the line.
TEST(WideLine, SameLineOnTwoCanvasesGivesEachItsOwnPixels) {
  struct TCase {
    const char* name;
    TPoint from, to;
    int firstWidth, secondWidth;
    TRect firstClip, secondClip;
    TPoint shortFrom, shortTo;  // the same pixels in view from a short line; none when equal
  };
  const TRect all{0, 0, 120, 120};
  const TCase cases[] = {
      {"first canvas clipped to a few rows", {10, 10}, {100, 90}, 30, 30, {0, 0, 120, 20}, all, {}, {}},
      {"second canvas clipped", {100, 15}, {20, 100}, 31, 31, all, {30, 40, 90, 70}, {}, {}},
      {"same ends, wider pen", {60, 20}, {60, 100}, 20, 21, all, all, {}, {}},
      {"line taller than the rows kept", {50, -6000}, {50, 6000}, 20, 20, all, {0, 0, 120, 60}, {50, -30}, {50, 150}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap first, second, alone, other;
    DrawClipped(first, c.firstClip, c.from, c.to, c.firstWidth);
    DrawClipped(second, c.secondClip, c.from, c.to, c.secondWidth);
    DrawClipped(other, all, {0, 0}, {5, 7}, 9);  // any other line in between
    const bool shortForm = !(c.shortFrom == c.shortTo);
    DrawClipped(alone, c.secondClip, shortForm ? c.shortFrom : c.from, shortForm ? c.shortTo : c.to, c.secondWidth);
    EXPECT_TRUE(SamePixels(second, alone));
    int set = 0;
    for (int y = 0; y < 120; ++y)
      set += second.Canvas().Pixels(60, y) == clBlack || second.Canvas().Pixels(50, y) == clBlack;
    EXPECT_GT(set, 0) << "the line was drawn";
  }
}
