// Pen, eraser and spray gestures on the main window: the starting dot, the right button's white,
// the multi-pen star and the curve mode.
#include <array>
#include <cmath>

#include "platform/system/Random.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "tests/workspace/paint_support.h"
#include "workspace/PaintRules.h"
#include "workspace/tools/Curve.h"
#include "workspace/tools/FreehandTools.h"

namespace {

using StrokesTest = TPaintTest;

// How far a run of one colour reaches through (x, y) along a row and along a column.
int RowRun(const TPaintTest& t, int x, int y, TColor c);
int ColumnRun(const TPaintTest& t, int x, int y, TColor c);

}  // namespace

TEST_F(StrokesTest, PenClickLeavesADotAsWideAsThePen) {
  auto& f = *FormTikoDaub;
  for (TSpeedButton* width : {f.BtnWidth2(), f.BtnWidth20(), f.BtnWidth60()}) {
    Choose(width);
    const int w = PenWidthOf(f);
    SCOPED_TRACE(w);
    ClickArea(300, 300);
    EXPECT_NEAR(RowRun(*this, 300, 300, clBlack), w, 1);
    EXPECT_NEAR(ColumnRun(*this, 300, 300, clBlack), w, 1);
    const double disc = 3.14159 * w * w / 4;
    EXPECT_NEAR(CountPainted(), disc, disc * 0.15 + 4);
    EXPECT_TRUE(ScreenShowsDrawing());
    Choose(f.BtnClear());
  }
}

TEST_F(StrokesTest, ClickLeavesNoDotWithMultiPenOrCurve) {
  auto& f = *FormTikoDaub;
  for (TSpeedButton* mode : {f.BtnMultiPen(), f.BtnBezier()}) {
    Choose(mode);
    ClickArea(300, 300);
    EXPECT_EQ(CountPainted(), 0);
    EXPECT_TRUE(ScreenShowsDrawing());
    Choose(mode);
  }
}

TEST_F(StrokesTest, RightButtonPenPaintsWhiteAfterItsDotInTheCurrentColour) {
  auto& f = *FormTikoDaub;
  ChooseColour(0, 4);  // red
  Choose(f.ToolButton("BtnFill"));
  ClickArea(10, 10);   // the whole drawing red
  ChooseColour(0, 0);  // black
  Choose(f.ToolButton("BtnPen"));
  Choose(f.BtnWidth20());
  ClickArea(100, 100, mbRight);
  EXPECT_EQ(Drawn(100, 100), clBlack);
  Drag({{100, 300}, {300, 300}, {500, 300}}, mbRight);
  EXPECT_EQ(Drawn(200, 300), clWhite);
  EXPECT_EQ(Drawn(400, 300), clWhite);
  EXPECT_TRUE(ScreenShowsDrawing());
  // The next left-button stroke is back in the current colour.
  Drag({{100, 500}, {300, 500}});
  EXPECT_EQ(Drawn(200, 500), clBlack);
  EXPECT_TRUE(ScreenShowsDrawing());
}

TEST_F(StrokesTest, RightButtonSprayBurstsWhiteAfterTheFirstInTheCurrentColour) {
  auto& f = *FormTikoDaub;
  ChooseColour(0, 4);
  Choose(f.ToolButton("BtnFill"));
  ClickArea(10, 10);
  ChooseColour(0, 0);
  Choose(f.ToolButton("BtnSpruz"));
  Choose(f.BtnWidth60());
  Drag({{200, 200}, {600, 400}}, mbRight);
  const TRect first{108, 108, 293, 293}, second{508, 308, 693, 493};
  EXPECT_GT(CountDrawn(first, clBlack), 100);
  EXPECT_EQ(CountDrawn(first, clWhite), 0);
  EXPECT_GT(CountDrawn(second, clWhite), 100);
  EXPECT_EQ(CountDrawn(second, clBlack), 0);
  EXPECT_TRUE(ScreenShowsDrawing());
}

TEST_F(StrokesTest, SprayDotsGrowWithTheWidth) {
  // Every random draw lands in the middle: all dots of a burst fall on the mouse point.
  TScopedRandomSource middle([](int n) { return n / 2; });
  auto& f = *FormTikoDaub;
  Choose(f.ToolButton("BtnSpruz"));
  const std::vector<std::pair<TSpeedButton*, int>> dots = {
      {f.BtnWidth10(), 1}, {f.BtnWidth20(), 3}, {f.BtnWidth25(), 5}, {f.BtnWidth40(), 7}, {f.BtnWidth60(), 9}};
  for (const auto& [width, pixels] : dots) {
    SCOPED_TRACE(width->Tag);
    Choose(width);
    ClickArea(300, 300);
    EXPECT_EQ(CountPainted(), pixels);
    EXPECT_TRUE(ScreenShowsDrawing());
    Choose(f.BtnClear());
  }
}

TEST_F(StrokesTest, MultiPenStarHasEightPointsAboutTheCentre) {
  std::array<TPoint, 8> star;
  ASSERT_TRUE(MultiPenStar(FromCentre(100, 0), Centre(), star));
  const std::array<TPoint, 8> expected = {FromCentre(100, 0),   FromCentre(71, -71), FromCentre(0, -100),
                                          FromCentre(-71, -71), FromCentre(-100, 0), FromCentre(-71, 71),
                                          FromCentre(0, 100),   FromCentre(71, 71)};
  EXPECT_EQ(star, expected);
  // A point up and to the left: its angle is rounded to whole degrees, the radius kept.
  ASSERT_TRUE(MultiPenStar(FromCentre(-30, -40), Centre(), star));
  EXPECT_EQ(star[0], FromCentre(-30, -40));
  for (const TPoint& p : star) EXPECT_NEAR(std::hypot(p.X - Centre().X, p.Y - Centre().Y), 50, 1);
  EXPECT_FALSE(MultiPenStar(FromCentre(0, 80), Centre(), star));
  EXPECT_FALSE(MultiPenStar(Centre(), Centre(), star));
}

TEST_F(StrokesTest, MultiPenStrokeDrawsEightThinnerCopies) {
  auto& f = *FormTikoDaub;
  Choose(f.BtnMultiPen());
  for (const auto& [width, thin] : {std::pair{f.BtnWidth2(), 4}, std::pair{f.BtnWidth60(), 120}}) {
    SCOPED_TRACE(thin);
    Choose(width);
    Drag({FromCentre(150, 0), FromCentre(250, 0)});
    // Across each axis-parallel copy the stroke is two thirds of the pen.
    EXPECT_EQ(ColumnRun(*this, Centre().X + 200, Centre().Y, clBlack), thin);
    EXPECT_EQ(ColumnRun(*this, Centre().X - 200, Centre().Y, clBlack), thin);
    EXPECT_EQ(RowRun(*this, Centre().X, Centre().Y - 200, clBlack), thin);
    EXPECT_EQ(RowRun(*this, Centre().X, Centre().Y + 200, clBlack), thin);
    for (const TPoint d : {TPoint{141, -141}, TPoint{-141, -141}, TPoint{-141, 141}, TPoint{141, 141}})
      EXPECT_EQ(Drawn(Centre().X + d.X, Centre().Y + d.Y), clBlack);
    EXPECT_EQ(Drawn(Centre().X, Centre().Y), clWhite);
    EXPECT_TRUE(ScreenShowsDrawing());
    // The thinner copies leave the pen its width: a plain stroke afterwards is as wide as the pen.
    Choose(f.BtnClear());
    Choose(f.BtnMultiPen());
    Drag({FromCentre(-100, 0), FromCentre(100, 0)});
    EXPECT_EQ(ColumnRun(*this, Centre().X, Centre().Y, clBlack), PenWidthOf(f));
    Choose(f.BtnMultiPen());
    Choose(f.BtnClear());
  }
}

TEST_F(StrokesTest, MultiPenLosesTheSegmentsOfASampleOnTheCentreLine) {
  Choose(FormTikoDaub->BtnMultiPen());
  Drag({FromCentre(-40, -100), FromCentre(0, -100), FromCentre(40, -100)});
  EXPECT_EQ(CountPainted(), 0);
  // Passing across the line between two samples draws normally.
  Drag({FromCentre(-40, -100), FromCentre(40, -100)});
  EXPECT_EQ(Drawn(Centre().X, Centre().Y - 100), clBlack);
  EXPECT_GT(CountPainted(), 8 * 80 * 4 / 2);
  EXPECT_TRUE(ScreenShowsDrawing());
}

TEST_F(StrokesTest, MultiPenSprayMakesEightBurstsOfTheThinnerWidth) {
  TScopedRandomSource middle([](int n) { return n / 2; });
  auto& f = *FormTikoDaub;
  Choose(f.ToolButton("BtnSpruz"));
  Choose(f.BtnWidth60());
  Choose(f.BtnMultiPen());
  ClickArea(Centre().X + 200, Centre().Y);
  // Eight bursts whose dots all fall on the star points; at width 120 a dot has 7 pixels.
  EXPECT_EQ(CountPainted(), 8 * 7);
  EXPECT_EQ(Drawn(Centre().X + 200, Centre().Y), clBlack);
  EXPECT_EQ(Drawn(Centre().X, Centre().Y - 200), clBlack);
  EXPECT_EQ(Drawn(Centre().X - 141, Centre().Y + 141), clBlack);
  EXPECT_TRUE(ScreenShowsDrawing());
  // A plain burst afterwards is of the full width again: its dots are 3 x 3 at width 180.
  Choose(f.BtnMultiPen());
  ClickArea(100, 100);
  EXPECT_EQ(CountPainted(), 8 * 7 + 9);
}

TEST_F(StrokesTest, CurveIsPreviewedOnTheScreenAndDrawnAtTheRelease) {
  auto& f = *FormTikoDaub;
  Choose(f.BtnBezier());
  MouseDownAt(Area(), 100, 300);
  for (int x = 150; x <= 250; x += 50) MouseMoveTo(Area(), x, 300);
  EXPECT_EQ(CountPainted(), 0);
  EXPECT_EQ(Shown(200, 300), clBlack);
  MouseUpAt(Area(), 320, 300);
  // A straight line from the press to the last move point; the release point is not used.
  for (int x = 100; x <= 250; x += 10) EXPECT_EQ(Drawn(x, 300), clBlack) << x;
  EXPECT_EQ(Drawn(260, 300), clWhite);
  EXPECT_EQ(ColumnRun(*this, 200, 300, clBlack), 6);
  EXPECT_TRUE(ToolObject<TPenTool>(f, "BtnPen").Curve().Points().empty());
  EXPECT_TRUE(ScreenShowsDrawing());
}

TEST_F(StrokesTest, CurveClickDrawsNothing) {
  Choose(FormTikoDaub->BtnBezier());
  ClickArea(300, 300);
  EXPECT_EQ(CountPainted(), 0);
  EXPECT_TRUE(ScreenShowsDrawing());
}

TEST_F(StrokesTest, CurveTurnsTheSampleAtABendIntoAControlPoint) {
  // A V-shaped drag: the bottom of the V pulls the curve down without the curve reaching it.
  Choose(FormTikoDaub->BtnBezier());
  MouseDownAt(Area(), 100, 100);
  MouseMoveTo(Area(), 200, 300);
  MouseMoveTo(Area(), 300, 100);
  MouseMoveTo(Area(), 300, 100);
  EXPECT_EQ(Shown(200, 299), clBlack);  // the freehand preview goes down to the bend
  MouseUpAt(Area(), 300, 100);
  // The curve from (100, 100) to (300, 100) with the bend as a control point dips to y = 189.
  EXPECT_EQ(CountDrawn({0, 200, Area()->Width(), Area()->Height()}, clBlack), 0);
  EXPECT_GT(CountDrawn({190, 180, 203, 196}, clBlack), 0);
  EXPECT_EQ(Drawn(100, 100), clBlack);
  EXPECT_EQ(Drawn(300, 100), clBlack);
  EXPECT_TRUE(ScreenShowsDrawing());
}

TEST(CurveTest, CollectsTheStartAndTheSamplesWhereTheStrokeTurns) {
  struct TCase {
    const char* Name;
    std::vector<TPoint> Moves;  // the press, then each move
    std::vector<TPoint> Collected;
  };
  const TCase cases[] = {
      {"horizontal drag", {{100, 300}, {150, 300}, {200, 300}, {250, 300}}, {{100, 300}}},
      {"V shape", {{100, 100}, {200, 300}, {300, 100}, {300, 100}}, {{100, 100}, {200, 300}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCurve curve;
    // Each move collects with the point of the move before it.
    for (std::size_t i = 1; i < c.Moves.size(); ++i) curve.AddCurvePoint(c.Moves[i - 1]);
    std::vector<TPoint> collected;
    for (const TSmallPoint& p : curve.Points()) collected.push_back({p.X, p.Y});
    EXPECT_EQ(collected, c.Collected);
  }
}

TEST(CurveTurnsTest, ComparesTheInverseSlopesOfTheTwoLegs) {
  struct TCase {
    TPoint Q, M, P;
    bool Turns;
  };
  const TCase cases[] = {
      {{0, 0}, {10, 0}, {20, 0}, false},    // horizontal legs count as 0
      {{0, 0}, {10, 10}, {20, 20}, false},  // straight on
      {{0, 0}, {0, 10}, {10, 20}, true},    // 0 then 1
      {{0, 0}, {4, 10}, {12, 20}, false},   // 0.4 then 0.8
      {{0, 0}, {2, 10}, {0, 20}, true},     // 0.2 then -0.2: leaning to opposite sides
      {{0, 0}, {10, 10}, {10, 10}, true},   // a stop counts as 0: a turn from 1
      {{0, 0}, {10, 0}, {10, 10}, false},   // horizontal, then straight down
  };
  for (const TCase& c : cases)
    EXPECT_EQ(CurveTurns(c.Q, c.M, c.P), c.Turns)
        << c.Q.X << "," << c.Q.Y << " " << c.M.X << "," << c.M.Y << " " << c.P.X << "," << c.P.Y;
}

namespace {

int RowRun(const TPaintTest&, int x, int y, TColor c) {
  auto at = [&](int px) { return FormTikoDaub->DrawBitmap()->Canvas().Pixels(px, y) == c; };
  if (!at(x)) return 0;
  int lo = x, hi = x;
  while (at(lo - 1)) --lo;
  while (at(hi + 1)) ++hi;
  return hi - lo + 1;
}

int ColumnRun(const TPaintTest&, int x, int y, TColor c) {
  auto at = [&](int py) { return FormTikoDaub->DrawBitmap()->Canvas().Pixels(x, py) == c; };
  if (!at(y)) return 0;
  int lo = y, hi = y;
  while (at(lo - 1)) --lo;
  while (at(hi + 1)) ++hi;
  return hi - lo + 1;
}

}  // namespace
