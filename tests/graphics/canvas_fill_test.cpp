// Flood fill.
#include <gtest/gtest.h>

#include "platform/graphics/Canvas.h"
#include "tests/graphics/PixelArt.h"

namespace {

// Paints the art, fills from one point in red and returns the result as art, so an 'r' that was
// not there before marks a filled pixel. With fsSurface, color is the colour being replaced; with
// fsBorder it is the colour that stops the fill.
std::string Filled(const char* art, TPoint at, TColor color, TFillStyle style) {
  TBitmap b;
  FromArt(b, art);
  b.Canvas().Brush.Color = clRed;
  b.Canvas().FloodFill(at.X, at.Y, color, style);
  return Art(b);
}

}  // namespace

// Pixels connect only through their sides, so a diagonal line holds the fill in. In the border
// fills, pixels already in the brush colour are crossed like any others, and the fill must still
// end although painting them changes nothing.
TEST(FloodFill, SurfaceFillsTheFourConnectedAreaOfThatColour) {
  // clang-format off
  const struct {
    const char* name;
    const char* before;
    TPoint at;
    TColor color;
    TFillStyle style;
    const char* after;
  } cases[] = {
      {"no leak through a diagonal gap", "..#..\n.#.#.\n#...#\n.#.#.\n..#..", {2, 2}, clWhite, fsSurface,
       "..#..\n.#r#.\n#rrr#\n.#r#.\n..#.."},
      {"corner cut off by a diagonal line", "..#..\n.#.#.\n#...#\n.#.#.\n..#..", {0, 0}, clWhite, fsSurface,
       "rr#..\nr#.#.\n#...#\n.#.#.\n..#.."},
      {"u-shape reached through its opening", ".....\n.#.#.\n.#.#.\n.###.\n.....", {2, 1}, clWhite, fsSurface,
       "rrrrr\nr#r#r\nr#r#r\nr###r\nrrrrr"},
      {"fills the lines when started on them", "#....\n##...\n.##..\n..#b.\n..##.", {0, 0}, clBlack, fsSurface,
       "r....\nrr...\n.rr..\n..rb.\n..rr."},
      {"start pixel of another colour: nothing", "..\n.#", {0, 0}, clBlack, fsSurface, "..\n.#"},
      {"border with diagonal gaps holds", "..b..\n.b.b.\nb...b\n.b.b.\n..b..", {2, 2}, clBlue, fsBorder,
       "..b..\n.brb.\nbrrrb\n.brb.\n..b.."},
      {"other colours do not stop a border fill", "..#..\n.#.#.\n#...#\n.#.#.\n..#..", {2, 2}, clBlue, fsBorder,
       "rrrrr\nrrrrr\nrrrrr\nrrrrr\nrrrrr"},
      {"border fill crosses other colours", "..b..\n.bgb.\n.b#b.\n.bbb.", {2, 1}, clBlue, fsBorder,
       "..b..\n.brb.\n.brb.\n.bbb."},
      {"border fill of brush-coloured pixels ends", "rrrr\nr..r\nrrrr", {1, 1}, clBlack, fsBorder,
       "rrrr\nrrrr\nrrrr"},
      {"start on border: nothing", "b.\n..", {0, 0}, clBlue, fsBorder, "b.\n.."},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(Filled(c.before, c.at, c.color, c.style), c.after) << c.name;
}

TEST(FloodFill, BigAreaWithHolesAndTheClipRect) {
  // A spiral-free maze of vertical walls with alternating gaps makes long snaking spans.
  TBitmap b(64, 48);
  // LineTo leaves out its end pixel, so walls at multiples of 8 cover rows 0 to 45 and open at the
  // bottom, while the others cover rows 2 to 47 and open at the top. The fill has to wind through
  // all 15 gaps to reach the right edge.
  for (int x = 4; x < 64; x += 4) {
    b.Canvas().MoveTo(x, x % 8 == 0 ? 0 : 2);
    b.Canvas().LineTo(x, x % 8 == 0 ? 46 : 48);
  }
  b.Canvas().Brush.Color = clRed;
  b.Canvas().FloodFill(1, 1, clWhite, fsSurface);
  EXPECT_EQ(CountColor(b, clWhite), 0);
  EXPECT_EQ(CountColor(b, clRed), 64 * 48 - CountColor(b, clBlack));

  TBitmap clipped(10, 10);
  TCanvas c;
  c.SetSurface(&clipped, {0, 0});
  c.SetClipRect({2, 2, 6, 6});
  c.Brush.Color = clRed;
  c.FloodFill(3, 3, clWhite, fsSurface);
  EXPECT_EQ(CountColor(clipped, clRed), 16);
  // The changed area is the 4 x 4 clip, not the whole bitmap.
  EXPECT_EQ(c.TakeChanged(), (TRect{2, 2, 6, 6}));
  c.FloodFill(0, 0, clWhite, fsSurface);  // outside the clip: nothing
  EXPECT_EQ(CountColor(clipped, clRed), 16);
}

// Painted pixels still match the colour searched for here, so a fill that relied on the colour
// change to know where it had been would not end. Nothing may be reported as changed either.
TEST(FloodFill, FillingWithTheAreasOwnColourChangesNothing) {
  TBitmap b(3, 3);
  b.Canvas().Brush.Color = clWhite;
  b.Canvas().FloodFill(1, 1, clWhite, fsSurface);
  EXPECT_EQ(Art(b), "...\n...\n...");
  EXPECT_TRUE(b.Canvas().TakeChanged().IsEmpty());
}
