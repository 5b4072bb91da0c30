// The main window on a high-density screen at scale 2 and 3: the program lays out the logical
// 1024 x 768 screen, input at a physical point reaches what is shown there, the screen shows
// each logical pixel as its block, and the saved drawing keeps the logical size.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "tests/workspace/main_window_support.h"

namespace {

class ScaledScreenTest : public TMainWindowTest, public testing::WithParamInterface<int> {
 protected:
  ScaledScreenTest() { Scale = GetParam(); }

  // A physical point of the main window: inside the block of a control's logical point, at
  // offset (dx, dy) from the block's top-left corner.
  TPoint Physical(TControl* control, int x, int y, int dx = 0, int dy = 0) const {
    const TPoint o = control->FormOrigin();
    return {(o.X + x) * Scale + dx, (o.Y + y) * Scale + dy};
  }
  void Down(TPoint p) { Backend().MouseDown(MainWindowId(), p.X, p.Y), Pump(); }
  void Move(TPoint p) { Backend().MouseMove(MainWindowId(), p.X, p.Y), Pump(); }
  void Up(TPoint p) { Backend().MouseUp(MainWindowId(), p.X, p.Y), Pump(); }
  void ClickPhysical(TPoint p) { Move(p), Down(p), Up(p); }

  // Red chosen on the palette, then a pen stroke from (100, 100) to (300, 100) of the drawing
  // area, all at physical points.
  void DrawRedStroke() {
    ClickPhysical(Physical(FormTikoDaub->PaintBoxColors(), 10, 90));
    TPaintBox* area = FormTikoDaub->PaintBox();
    Down(Physical(area, 100, 100, Scale - 1, Scale - 1));
    Move(Physical(area, 200, 100, Scale - 1, 0));
    Move(Physical(area, 300, 100, 0, Scale - 1));
    Up(Physical(area, 300, 100, 0, Scale - 1));
  }
};

TEST_P(ScaledScreenTest, LaysOutTheLogicalScreen) {
  StartEnabled();
  EXPECT_EQ(FormTikoDaub->Width(), ScreenWidth);
  EXPECT_EQ(FormTikoDaub->Height(), ScreenHeight);
  EXPECT_EQ(Backend().Window(MainWindowId())->Width, ScreenWidth * Scale);
  EXPECT_EQ(FormTikoDaub->DrawBitmap()->Width(), DrawingWidth);
  EXPECT_EQ(FormTikoDaub->DrawBitmap()->Height(), DrawingHeight);
}

// Every corner of a logical pixel's block belongs to that pixel: at the edges between palette
// cells a rounded (not divided) position would choose the neighbouring cell.
TEST_P(ScaledScreenTest, ClickAtAPhysicalPointReachesTheControlAtItsLogicalPoint) {
  StartEnabled();
  struct TCase {
    TPoint Click, Cell;
    TColor Colour;
  };
  const TCase cases[] = {
      {{19, 0}, {0, 0}, clBlack},         {{20, 0}, {20, 0}, RGB(0, 0, 64)},          {{99, 499}, {80, 480}, clWhite},
      {{0, 99}, {0, 80}, RGB(255, 0, 0)}, {{79, 300}, {60, 300}, RGB(255, 192, 192)},
  };
  TPaintBox* palette = FormTikoDaub->PaintBoxColors();
  const int last = Scale - 1;
  for (const TCase& c : cases)
    for (const TPoint corner : {TPoint{0, 0}, TPoint{last, 0}, TPoint{0, last}, TPoint{last, last}}) {
      SCOPED_TRACE(::testing::Message() << c.Click.X << "," << c.Click.Y << " + " << corner.X << "," << corner.Y);
      ClickPhysical(Physical(palette, 50, 250));  // somewhere else first
      ClickPhysical(Physical(palette, c.Click.X, c.Click.Y, corner.X, corner.Y));
      EXPECT_EQ(PaletteCellOf(*FormTikoDaub), c.Cell);
      EXPECT_EQ(CurrentColorOf(*FormTikoDaub), c.Colour);
    }
}

TEST_P(ScaledScreenTest, StrokeLandsAtLogicalPointsAndIsShownAsBlocks) {
  StartEnabled();
  DrawRedStroke();
  TPaintBox* area = FormTikoDaub->PaintBox();
  EXPECT_EQ(DrawnAt(100, 100), clRed);
  EXPECT_EQ(DrawnAt(200, 100), clRed);
  EXPECT_EQ(DrawnAt(299, 100), clRed);
  EXPECT_EQ(DrawnAt(200, 96), clWhite);
  EXPECT_EQ(DrawnAt(200 * Scale, 100 * Scale), clWhite);  // where unscaled positions would draw
  // The screen around the stroke, physical pixel by physical pixel, shows the drawing's pixel
  // whose block holds it.
  const TPoint o = area->FormOrigin();
  for (int y = 90 * Scale; y < 110 * Scale; ++y)
    for (int x = 90 * Scale; x < 310 * Scale; ++x)
      ASSERT_EQ(Backend().SurfaceColor(MainWindowId(), o.X * Scale + x, o.Y * Scale + y), DrawnAt(x / Scale, y / Scale))
          << x << "," << y;
}

TEST_P(ScaledScreenTest, SavedDrawingHasTheLogicalSize) {
  StartEnabled();
  DrawRedStroke();
  PressKey(VK_ESCAPE, ssShift);
  ASSERT_TRUE(Application->Terminated());
  TBitmap saved;
  saved.LoadFromFile(InFolder("Picture.bmp"));
  EXPECT_EQ(saved.Width(), DrawingWidth);
  EXPECT_EQ(saved.Height(), DrawingHeight);
  EXPECT_EQ(saved.Canvas().Pixels(200, 100), clRed);
  EXPECT_EQ(saved.Canvas().Pixels(200, 96), clWhite);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledScreenTest, testing::Values(2, 3));

}  // namespace
