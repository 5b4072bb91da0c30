// Rectangles, ellipses and frames on tiny bitmaps.
#include <gtest/gtest.h>

#include <functional>

#include "platform/graphics/Canvas.h"
#include "tests/graphics/PixelArt.h"

namespace {

// The expected picture has one character per pixel and a newline between rows, with none after the
// last: '.' is white, '#' black and 'r' red.
struct TShapeCase {
  const char* name;
  std::function<void(TCanvas&)> draw;
  const char* expected;
};

// Each case gets a fresh bitmap, so a pen or brush changed by one never reaches the next. The red
// brush is set before the case draws, which lets a case still override its style. The expected
// text must have height rows of width characters.
void Expect(const TShapeCase& c, int width, int height) {
  TBitmap b(width, height);
  b.Canvas().Brush.Color = clRed;
  c.draw(b.Canvas());
  EXPECT_EQ(Art(b), c.expected) << c.name;
}

}  // namespace

// The right and bottom coordinates are exclusive: (1, 1, 5, 4) inks columns 1 to 4 and rows 1 to
// 3, leaving columns 2 and 3 of row 2 for the brush. Without a pen the fill takes the whole box,
// edge included. With a 2-pixel pen the bands fill rows 0 to 3 between them, so no red is left.
// For (-2, -2, 3, 2) just the right edge, column 2, and the bottom edge, row 1, are on the bitmap.
TEST(Rectangle, EdgesCornersAndOutlines) {
  // clang-format off
  const TShapeCase cases[] = {
      {"thin", [](TCanvas& c) { c.Rectangle(1, 1, 5, 4); }, "......\n.####.\n.#rr#.\n.####.\n......"},
      {"corners swapped", [](TCanvas& c) { c.Rectangle(5, 4, 1, 1); }, "......\n.####.\n.#rr#.\n.####.\n......"},
      {"other diagonal", [](TCanvas& c) { c.Rectangle(1, 4, 5, 1); }, "......\n.####.\n.#rr#.\n.####.\n......"},
      {"wide outline leans up and left", [](TCanvas& c) { c.Pen.Width = 2; c.Rectangle(1, 1, 5, 4); },
       "#####.\n#####.\n#####.\n#####.\n......"},
      {"clear brush", [](TCanvas& c) { c.Brush.Style = bsClear; c.Rectangle(1, 1, 5, 4); },
       "......\n.####.\n.#..#.\n.####.\n......"},
      {"clear pen", [](TCanvas& c) { c.Pen.Style = psClear; c.Rectangle(1, 1, 5, 4); },
       "......\n.rrrr.\n.rrrr.\n.rrrr.\n......"},
      {"partly outside", [](TCanvas& c) { c.Rectangle(-2, -2, 3, 2); }, "rr#...\n###...\n......\n......\n......"},
      {"wholly outside", [](TCanvas& c) { c.Rectangle(-9, -9, -1, -1); }, "......\n......\n......\n......\n......"},
      {"empty", [](TCanvas& c) { c.Rectangle(2, 2, 2, 4); }, "......\n......\n......\n......\n......"},
  };
  // clang-format on
  for (const auto& c : cases) Expect(c, 6, 5);
}

TEST(Rectangle, WidePenIsCentredOnTheOutline) {
  // The one-pixel outline of (2, 2, 8, 7) runs along rows 2 and 6 and columns 2 and 7: each band
  // of the 3-pixel pen has it in its middle.
  TBitmap b(10, 9);
  b.Canvas().Brush.Color = clRed;
  b.Canvas().Pen.Width = 3;
  b.Canvas().Rectangle(2, 2, 8, 7);
  // The bands take rows 1 to 3 and 5 to 7, and columns 1 to 3 and 6 to 8, so the fill shows only
  // at (4, 4) and (5, 4).
  EXPECT_EQ(Art(b),
            "..........\n"
            ".########.\n"
            ".########.\n"
            ".########.\n"
            ".###rr###.\n"
            ".########.\n"
            ".########.\n"
            ".########.\n"
            "..........");
}

// Wide outlines of every kind reach w / 2 pixels outside the one-pixel outline on the top and left
// and (w - 1) / 2 on the bottom and right, and cover that one-pixel outline.
TEST(Shapes, WideOutlinesStraddleTheOnePixelOutline) {
  const struct {
    const char* name;
    // The spelled-out signature picks the four-integer overload of Ellipse, which also takes a
    // TRect.
    void (TCanvas::*draw)(int, int, int, int);
  } shapes[] = {{"rectangle", &TCanvas::Rectangle}, {"ellipse", &TCanvas::Ellipse}};
  // Far enough from the edges that the widest pen stays on the bitmap: at width 20 the outline
  // spans columns 20 to 79 and rows 15 to 68, so nothing is cut off and the bounds stay exact.
  const TRect box{30, 25, 71, 60};
  for (const auto& shape : shapes) {
    TBitmap thin(100, 90);
    thin.Canvas().Brush.Style = bsClear;
    (thin.Canvas().*shape.draw)(box.Left, box.Top, box.Right, box.Bottom);
    for (int width : {2, 3, 6, 7, 20}) {
      TBitmap wide(100, 90);
      wide.Canvas().Brush.Style = bsClear;
      wide.Canvas().Pen.Width = width;
      (wide.Canvas().*shape.draw)(box.Left, box.Top, box.Right, box.Bottom);
      // Starts inside out so that it adds no area of its own: after the first inked pixel it is
      // just that pixel's box. Starting from {0, 0, 0, 0} could pull in the corner.
      TRect painted{100, 90, 0, 0};
      int uncovered = 0;
      for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 100; ++x) {
          const bool inked = wide.Canvas().Pixels(x, y) == clBlack;
          if (inked) painted = painted.United({x, y, x + 1, y + 1});
          // Counts pixels of the thin outline that the wide one fails to ink.
          uncovered += thin.Canvas().Pixels(x, y) == clBlack && !inked;
        }
      // Width 6, for example, reaches 3 pixels out on the left and top and 2 on the right and
      // bottom, which makes {27, 22, 73, 62}.
      const TRect expected{box.Left - width / 2, box.Top - width / 2, box.Right + (width - 1) / 2,
                           box.Bottom + (width - 1) / 2};
      EXPECT_EQ(painted, expected) << shape.name << " width " << width;
      // An odd pen is centred exactly; an even one leans half a pixel and may miss a few
      // pixels of a curve.
      if (width % 2 == 1) {
        EXPECT_EQ(uncovered, 0) << shape.name << " width " << width;
      }
    }
  }
}

// Outline and clear-pen disc cover the same pixels of the 5 x 5 box; the pen only recolours the
// rim. In a 2 x 2 box every pixel is rim, so no red appears.
TEST(Ellipse, SmallEllipsesFitTheirBox) {
  // clang-format off
  const TShapeCase cases[] = {
      {"disc with clear pen", [](TCanvas& c) { c.Pen.Style = psClear; c.Ellipse(1, 1, 6, 6); },
       ".......\n..rrr..\n.rrrrr.\n.rrrrr.\n.rrrrr.\n..rrr..\n......."},
      {"corners swapped", [](TCanvas& c) { c.Pen.Style = psClear; c.Ellipse(6, 6, 1, 1); },
       ".......\n..rrr..\n.rrrrr.\n.rrrrr.\n.rrrrr.\n..rrr..\n......."},
      {"outline", [](TCanvas& c) { c.Ellipse(1, 1, 6, 6); },
       ".......\n..###..\n.#rrr#.\n.#rrr#.\n.#rrr#.\n..###..\n......."},
      {"clear brush", [](TCanvas& c) { c.Brush.Style = bsClear; c.Ellipse(1, 1, 6, 6); },
       ".......\n..###..\n.#...#.\n.#...#.\n.#...#.\n..###..\n......."},
      {"2 x 2", [](TCanvas& c) { c.Ellipse(0, 0, 2, 2); }, "##.....\n##.....\n.......\n.......\n.......\n.......\n......."},
  };
  // clang-format on
  for (const auto& c : cases) Expect(c, 7, 7);
}

TEST(Ellipse, OutlinesAreClosedSoFillsInsideDoNotLeak) {
  for (int width : {1, 2, 3}) {
    for (TRect box : {TRect{2, 2, 40, 20}, TRect{1, 3, 15, 38}, TRect{3, 3, 38, 38}}) {
      TBitmap b(41, 41);
      b.Canvas().Brush.Style = bsClear;
      b.Canvas().Pen.Width = width;
      b.Canvas().Ellipse(box);
      // The brush turns solid only after the ellipse is drawn. Set earlier, it would fill the
      // inside red and leave no white at the centre for the flood to start from.
      b.Canvas().Brush.Style = bsSolid;
      b.Canvas().Brush.Color = clRed;
      b.Canvas().FloodFill((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2, clWhite, fsSurface);
      // A gap in the outline would let the red run out through the white around it to the corners.
      EXPECT_EQ(b.Canvas().Pixels(0, 0), clWhite) << width << " " << box.Right;
      EXPECT_EQ(b.Canvas().Pixels(40, 40), clWhite) << width << " " << box.Right;
    }
  }
}

TEST(Ellipse, WideOutlineIsAboutPenWidthThick) {
  // The pen reaches 2 pixels outside the box on every side: the ring fills the bitmap's edge.
  TBitmap b(45, 45);
  b.Canvas().Pen.Width = 5;
  b.Canvas().Ellipse(2, 2, 43, 43);
  // Along the middle row and column.
  std::string row, column;
  for (int i = 0; i < 8; ++i) {
    // Both strings read inwards, the row from the left edge and the column from the bottom edge
    // upwards, so five '#' mean a ring exactly five pixels thick there.
    row += ArtChar(b.Canvas().Pixels(i, 22));
    column += ArtChar(b.Canvas().Pixels(22, 44 - i));
  }
  EXPECT_EQ(row, "#####...");
  EXPECT_EQ(column, "#####...");
}

TEST(Shapes, XorTwiceRestoresThePicture) {
  // clang-format off
  const struct {
    const char* name;
    std::function<void(TCanvas&)> draw;
  } cases[] = {
      {"rectangle", [](TCanvas& c) { c.Rectangle(3, 2, 17, 14); }},
      {"wide rectangle", [](TCanvas& c) { c.Pen.Width = 4; c.Rectangle(17, 14, 1, 1); }},
      {"solid rectangle", [](TCanvas& c) { c.Brush.Style = bsSolid; c.Rectangle(2, 2, 9, 9); }},
      {"ellipse", [](TCanvas& c) { c.Ellipse(1, 2, 18, 15); }},
      {"wide ellipse", [](TCanvas& c) { c.Pen.Width = 5; c.Ellipse(-3, -2, 16, 19); }},
      {"thin line", [](TCanvas& c) { c.MoveTo(1, 1); c.LineTo(18, 7); }},
      {"wide line", [](TCanvas& c) { c.Pen.Width = 7; c.MoveTo(2, 15); c.LineTo(16, 3); }},
      {"wide dot", [](TCanvas& c) { c.Pen.Width = 6; c.MoveTo(9, 9); c.LineTo(9, 9); }},
  };
  // clang-format on
  for (const auto& c : cases) {
    TBitmap b(20, 18);
    b.Canvas().Pen.Color = clRed;
    b.Canvas().MoveTo(0, 17);
    b.Canvas().LineTo(20, 0);
    TBitmap before;
    before.Assign(b);
    TCanvas& c2 = b.Canvas();
    // Set once for both draws. A case that needs another width or brush style sets it itself, on
    // each call, so the two draws use the same settings.
    c2.Pen = {clWhite, 1, psSolid, pmXor};
    c2.Brush.Style = bsClear;
    c.draw(c2);
    // Without this check a shape that draws nothing would pass, since the picture would trivially
    // be unchanged.
    EXPECT_NE(Art(b), Art(before)) << c.name;
    // XOR with the same colour undoes itself, so the second draw restores the picture only if no
    // pixel was simply overwritten. For the solid rectangle that goes for the fill as well as the
    // outline.
    c.draw(c2);
    EXPECT_EQ(Art(b), Art(before)) << c.name;
  }
}

TEST(Shapes, XorWithWhiteInverts) {
  TBitmap b;
  FromArt(b, "#.\n.#");
  b.Canvas().Pen = {clWhite, 1, psSolid, pmXor};
  b.Canvas().Brush.Style = bsClear;
  // All four pixels of a 2 x 2 rectangle lie on its outline, and each must be inked exactly once:
  // a corner shared by two sides and inverted twice would keep its old colour.
  b.Canvas().Rectangle(0, 0, 2, 2);
  EXPECT_EQ(Art(b), ".#\n#.");
}

TEST(FrameRect, OnePixelFrameInTheBrushColour) {
  TBitmap b(5, 4);
  b.Canvas().Brush.Color = clBlue;
  // The frame takes its colour from the brush, not the pen, and leaves the inside alone. The right
  // and bottom are exclusive, so it covers columns 1 to 3 and rows 0 to 3.
  b.Canvas().FrameRect({1, 0, 4, 4});
  EXPECT_EQ(Art(b), ".bbb.\n.b.b.\n.b.b.\n.bbb.");
}

TEST(Frame3D, NestedFramesAndTheRectComesBackShrunk) {
  TBitmap b(6, 6);
  TRect r{0, 0, 6, 6};
  Frame3D(b.Canvas(), r, clBlack, clRed, 2);
  // The rect is passed by reference and loses one pixel on each side per frame: {0, 0, 6, 6}, then
  // {1, 1, 5, 5}, then {2, 2, 4, 4}.
  EXPECT_EQ(r, (TRect{2, 2, 4, 4}));
  // Black runs along the top and left, red along the bottom and right. The top right and bottom
  // left corners, where the two meet, go to red in both frames.
  EXPECT_EQ(Art(b),
            "#####r\n"
            "####rr\n"
            "##..rr\n"
            "##..rr\n"
            "#rrrrr\n"
            "rrrrrr");
}
