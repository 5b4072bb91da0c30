// Where a canvas draws: surface, origin, clip, and the change notices.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "tests/graphics/PixelArt.h"

// The four points lie one pixel beyond each side of the 3 x 2 bitmap. Reading there gives clNone
// rather than white, so a caller can tell it from a blank pixel.
TEST(Canvas, PixelsOutsideTheCanvasReadAsNoneAndWritesAreIgnored) {
  TBitmap b(3, 2);
  for (TPoint p : {TPoint{-1, 0}, TPoint{3, 0}, TPoint{0, -1}, TPoint{0, 2}}) {
    EXPECT_EQ(b.Canvas().Pixels(p.X, p.Y), clNone);
    b.Canvas().SetPixels(p.X, p.Y, clBlack);
  }
  EXPECT_EQ(Art(b), "...\n...");
  b.Canvas().SetPixels(2, 1, clRed);
  EXPECT_EQ(b.Canvas().Pixels(2, 1), clRed);
}

// A control's canvas on a window's backing bitmap: canvas (0, 0) at surface (2, 1), clipped to
// the control's 3 x 2 area.
class ControlCanvas : public ::testing::Test {
 protected:
  // The surface has to come first, because setting one drops the clip rectangle, as
  // ClipRectIsAlsoCutToTheSurface shows.
  ControlCanvas() {
    canvas.SetSurface(&backing, {2, 1});
    canvas.SetClipRect({0, 0, 3, 2});
  }
  // Declared before the canvas, which is given its address, so that it is destroyed after it.
  TBitmap backing{7, 4};
  TCanvas canvas;
};

TEST_F(ControlCanvas, DrawsTranslatedAndClipped) {
  EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 3, 2}));
  canvas.Brush.Color = clBlack;
  canvas.FillRect({-5, -5, 50, 50});
  EXPECT_EQ(Art(backing),
            ".......\n"
            "..###..\n"
            "..###..\n"
            ".......");
  EXPECT_EQ(canvas.Pixels(0, 0), clBlack);
  // Surface pixel (1, 1) exists here, but it lies outside the clip, which limits reading as well
  // as drawing.
  EXPECT_EQ(canvas.Pixels(-1, 0), clNone);
  EXPECT_EQ(canvas.Pixels(3, 0), clNone);
}

TEST_F(ControlCanvas, ShapesAndLinesStayInsideTheClip) {
  canvas.Pen.Width = 3;
  canvas.MoveTo(-10, 1);
  canvas.LineTo(20, 1);
  canvas.Ellipse(-4, -4, 8, 8);
  canvas.Pen.Width = 1;
  canvas.Rectangle(-1, -1, 10, 10);
  canvas.Brush.Color = clRed;
  canvas.FloodFill(0, 0, clBlack, fsSurface);
  for (int y = 0; y < backing.Height(); ++y)
    for (int x = 0; x < backing.Width(); ++x)
      if (!(TRect{2, 1, 5, 3}.Contains({x, y}))) {
        // Read from the backing bitmap itself, as the canvas would answer clNone for these pixels
        // whatever they held.
        EXPECT_EQ(ColorFromPixel(backing.ScanLine(y)[x]), clWhite) << x << "," << y;
      }
}

TEST_F(ControlCanvas, ClipRectIsAlsoCutToTheSurface) {
  canvas.SetSurface(&backing, {5, 3});
  // The whole 7 x 4 surface seen from origin (5, 3): 0 - 5 = -5 and 0 - 3 = -3, up to 7 - 5 = 2
  // and 4 - 3 = 1. The fixture's clip is gone.
  EXPECT_EQ(canvas.ClipRect(), (TRect{-5, -3, 2, 1}));
  canvas.SetClipRect({0, 0, 10, 10});
  EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 2, 1}));
  canvas.ResetClipRect();
  EXPECT_EQ(canvas.ClipRect(), (TRect{-5, -3, 2, 1}));
}

// Expected values are canvas coordinates plus (2, 1), after clipping. The line stops before its
// end point, so it touches columns 0 and 1 only. Of the 2 x 2 copy at (2, 1), a single pixel is
// inside the clip.
TEST_F(ControlCanvas, KeepsTheTouchedAreaInSurfaceCoordinates) {
  // clang-format off
  const struct {
    const char* name;
    std::function<void(TCanvas&)> draw;
    TRect expected;
  } cases[] = {
      {"pixel", [](TCanvas& c) { c.SetPixels(1, 1, clBlack); }, {3, 2, 4, 3}},
      {"line", [](TCanvas& c) { c.MoveTo(0, 0); c.LineTo(2, 0); }, {2, 1, 4, 2}},
      {"clipped rectangle", [](TCanvas& c) { c.Rectangle(1, -3, 9, 9); }, {3, 1, 5, 3}},
      {"fill rect", [](TCanvas& c) { c.FillRect({0, 1, 1, 2}); }, {2, 2, 3, 3}},
      {"copy", [](TCanvas& c) { TBitmap p(2, 2); c.Draw(2, 1, p); }, {4, 2, 5, 3}},
  };
  // clang-format on
  for (const auto& c : cases) {
    c.draw(canvas);
    EXPECT_EQ(canvas.TakeChanged(), c.expected) << c.name;
    EXPECT_TRUE(canvas.TakeChanged().IsEmpty()) << c.name << ": taking it starts anew";
  }
  canvas.FillRect({10, 10, 20, 20});  // wholly outside: nothing touched
  canvas.SetPixels(-1, 0, clBlack);
  EXPECT_TRUE(canvas.TakeChanged().IsEmpty());
  // Until it is taken, the area grows with every operation.
  canvas.SetPixels(0, 0, clBlack);
  canvas.SetPixels(1, 1, clBlack);
  // The result is one bounding box, not a list: {2, 1, 3, 2} and {3, 2, 4, 3} join to {2, 1, 4,
  // 3}, which includes two pixels nobody drew.
  EXPECT_EQ(canvas.TakeChanged(), (TRect{2, 1, 4, 3}));
}
