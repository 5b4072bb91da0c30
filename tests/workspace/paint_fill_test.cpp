// The flood fill of the main window: the area of exactly one colour around the click takes the
// brush, never leaking through lines that touch only at corners, and the screen shows exactly
// what the drawing holds, also where the area runs through rows the screen does not show.
#include "platform/graphics/Bitmap.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "tests/workspace/paint_support.h"

namespace {

class FillTest : public TPaintTest {
 protected:
  // Draws one-pixel lines straight into the drawing and shows it, as a loaded picture would be.
  void DrawThinPath(std::initializer_list<TPoint> points) {
    TCanvas& c = FormTikoDaub->DrawBitmap()->Canvas();
    const TPen pen = c.Pen;
    c.Pen.Width = 1;
    c.Pen.Color = clBlack;
    c.MoveTo(points.begin()->X, points.begin()->Y);
    for (const TPoint& p : points) c.LineTo(p.X, p.Y);
    c.SetPixels(points.begin()->X, points.begin()->Y, clBlack);
    c.Pen = pen;
    Area()->Invalidate();
    Pump();
  }
};

}  // namespace

TEST_F(FillTest, FillsInsideAClosedOutlineOnly) {
  auto& f = *FormTikoDaub;
  Choose(f.ToolButton("BtnRect"));
  Drag({{100, 100}, {300, 250}});
  ChooseColour(4, 0);
  Choose(f.ToolButton("BtnFill"));
  ClickArea(200, 170);
  EXPECT_EQ(Drawn(200, 170), clBlue);
  EXPECT_EQ(Drawn(110, 110), clBlue);
  EXPECT_EQ(Drawn(100, 100), clBlack);
  EXPECT_EQ(Drawn(90, 90), clWhite);
  EXPECT_EQ(Drawn(400, 400), clWhite);
  EXPECT_EQ(CountDrawn(WholeDrawing(), clBlue), CountDrawn({100, 100, 300, 250}, clBlue));
  EXPECT_TRUE(ScreenShowsDrawing());
}

TEST_F(FillTest, DoesNotLeakThroughDiagonalSteps) {
  // A diamond of one-pixel diagonal lines: its pixels touch only at their corners.
  DrawThinPath({{200, 100}, {300, 200}, {200, 300}, {100, 200}, {200, 100}});
  ASSERT_TRUE(ScreenShowsDrawing());
  ChooseColour(4, 0);
  Choose(FormTikoDaub->ToolButton("BtnFill"));
  ClickArea(200, 200);
  EXPECT_EQ(Drawn(200, 200), clBlue);
  EXPECT_EQ(Drawn(200, 150), clBlue);
  EXPECT_EQ(Drawn(150, 150), clBlack);  // on the line
  EXPECT_EQ(Drawn(140, 140), clWhite);
  EXPECT_EQ(Drawn(260, 260), clWhite);
  EXPECT_EQ(CountDrawn(WholeDrawing(), clBlue), CountDrawn({100, 100, 301, 301}, clBlue));
  EXPECT_TRUE(ScreenShowsDrawing());
}

TEST_F(FillTest, AreaJoinedBelowTheDrawingAreaIsShownFilled) {
  // A U opening downwards over the bottom edge of the drawing area: in the drawing, whose last
  // 26 rows the screen does not show, the outside and the inside are one area.
  auto& f = *FormTikoDaub;
  ASSERT_EQ(f.DrawBitmap()->Height(), Area()->Height() + 26);
  Drag({{100, 673}, {100, 500}, {300, 500}, {300, 700}});
  ChooseColour(4, 0);
  Choose(f.ToolButton("BtnFill"));
  ClickArea(50, 50);
  EXPECT_EQ(Drawn(200, 600), clBlue);
  EXPECT_EQ(Drawn(200, 690), clBlue);
  EXPECT_TRUE(ScreenShowsDrawing());
}

TEST_F(FillTest, FillOnItsOwnColourChangesNothing) {
  Choose(FormTikoDaub->ToolButton("BtnFill"));
  ChooseColour(4, 24);  // white
  ClickArea(200, 200);
  EXPECT_EQ(CountPainted(), 0);
  EXPECT_TRUE(ScreenShowsDrawing());
}
