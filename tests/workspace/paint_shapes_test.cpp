// The shape tools of the main window: the rubber band on the screen only, shapes equal whichever
// way they are dragged, rainbow steps, tiles and rings, multi-pen copies and the colour of
// right-button shapes, and wide bands showing what is committed.
#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/system/Random.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "tests/workspace/paint_support.h"
#include "workspace/PaintRules.h"

namespace {

using ShapesTest = TPaintTest;

// Counts the random numbers drawn, answering each with a fresh value so colours differ.
struct TCountingSource {
  int Calls = 0;
  int operator()(int n) { return (Calls++ * 37 + 11) % n; }
};

struct TShapeTool {
  const char* Name;
  const char* Button;
};

const TShapeTool kShapeTools[] = {
    {"Line", "BtnLine"}, {"Rect", "BtnRect"},         {"RectFill", "BtnRectFill"},
    {"Circ", "BtnCirc"}, {"CircFill", "BtnCircFill"},
};
// The closed shapes: a line has a direction.
const TShapeTool kClosedShapeTools[] = {
    {"Rect", "BtnRect"},
    {"RectFill", "BtnRectFill"},
    {"Circ", "BtnCirc"},
    {"CircFill", "BtnCircFill"},
};

class EachShapeTest : public TPaintTest, public ::testing::WithParamInterface<TShapeTool> {
 protected:
  TSpeedButton* Tool() const { return FormTikoDaub->ToolButton(GetParam().Button); }
};

class ClosedShapeTest : public EachShapeTest {};

}  // namespace

TEST_P(ClosedShapeTest, IsTheSameWhicheverWayItIsDragged) {
  Choose(Tool());
  Choose(FormTikoDaub->BtnWidth5());
  const TRect r{200, 150, 461, 322};
  const std::array<std::pair<TPoint, TPoint>, 4> drags = {{{{r.Left, r.Top}, {r.Right, r.Bottom}},
                                                           {{r.Right, r.Bottom}, {r.Left, r.Top}},
                                                           {{r.Right, r.Top}, {r.Left, r.Bottom}},
                                                           {{r.Left, r.Bottom}, {r.Right, r.Top}}}};
  std::vector<TColor> first;
  for (const auto& [from, to] : drags) {
    Choose(FormTikoDaub->BtnClear());
    Drag({from, {(from.X + to.X) / 2, from.Y}, to});
    EXPECT_TRUE(ScreenShowsDrawing());
    if (first.empty()) {
      first = DrawingPixels();
      EXPECT_GT(CountPainted(), 0);
    } else {
      EXPECT_TRUE(DrawingPixels() == first) << "dragged from " << from.X << "," << from.Y;
    }
  }
}

TEST_P(EachShapeTest, RubberBandLeavesTheScreenAsTheDrawing) {
  // Something to draw across: a green block and a red stroke.
  ChooseColour(0, 20);
  Choose(FormTikoDaub->ToolButton("BtnRectFill"));
  Drag({{150, 150}, {350, 300}});
  ChooseColour(0, 4);
  Choose(FormTikoDaub->ToolButton("BtnPen"));
  Drag({{100, 200}, {500, 260}});
  const std::vector<TColor> before = DrawingPixels();
  ChooseColour(0, 0);
  Choose(Tool());
  Choose(FormTikoDaub->BtnWidth10());
  // While dragging, the band is on the screen only.
  MouseDownAt(Area(), 120, 120);
  for (const TPoint p : {TPoint{300, 400}, TPoint{50, 250}, TPoint{420, 180}, TPoint{400, 350}}) {
    MouseMoveTo(Area(), p.X, p.Y);
    EXPECT_TRUE(DrawingPixels() == before);
  }
  EXPECT_FALSE(ScreenShowsDrawing());
  // A release where the gesture started commits a degenerate shape: nothing, and no trace of the band.
  MouseUpAt(Area(), 120, 120);
  EXPECT_TRUE(DrawingPixels() == before);
  EXPECT_TRUE(ScreenShowsDrawing());
  // A real drag commits its shape (the pen reaches 15 pixels past the corners); everything else
  // stays as it was.
  Drag({{120, 120}, {300, 400}, {400, 350}});
  EXPECT_TRUE(ScreenShowsDrawing());
  const std::vector<TColor> after = DrawingPixels();
  const int width = FormTikoDaub->DrawBitmap()->Width();
  int changedOutside = 0, changedInside = 0;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i] == before[i]) continue;
    const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
    (TRect{104, 104, 417, 367}.Contains({x, y}) ? changedInside : changedOutside)++;
  }
  EXPECT_GT(changedInside, 0);
  EXPECT_EQ(changedOutside, 0);
}

TEST_P(EachShapeTest, RightButtonShapeIsInTheCurrentColourOnScreenAndInTheDrawing) {
  ChooseColour(4, 0);  // blue
  Choose(Tool());
  Drag({{100, 100}, {300, 200}, {400, 300}}, mbRight);
  EXPECT_TRUE(ScreenShowsDrawing());
  EXPECT_EQ(ColoursIn(WholeDrawing()), std::vector<TColor>{clBlue});
  for (TCanvas* canvas :
       {&FormTikoDaub->DrawBitmap()->Canvas(), &FormTikoDaub->UndoBitmap()->Canvas(), &Area()->Canvas()}) {
    EXPECT_EQ(canvas->Pen.Mode, pmCopy);
  }
}

TEST_P(EachShapeTest, RainbowShapeShowsTheDrawingsColours) {
  TCountingSource source;
  TScopedRandomSource scoped([&](int n) { return source(n); });
  Choose(Tool());
  Choose(FormTikoDaub->BtnRainbow());
  Choose(FormTikoDaub->BtnMultiPen());
  Drag({{Centre().X + 60, Centre().Y - 30}, {Centre().X + 160, Centre().Y + 40}});
  EXPECT_GT(ColoursIn(WholeDrawing()).size(), 8u);
  EXPECT_TRUE(ScreenShowsDrawing());
}

INSTANTIATE_TEST_SUITE_P(Tools, EachShapeTest, ::testing::ValuesIn(kShapeTools),
                         [](const auto& info) { return std::string(info.param.Name); });
INSTANTIATE_TEST_SUITE_P(Tools, ClosedShapeTest, ::testing::ValuesIn(kClosedShapeTools),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ShapesTest, RainbowFilledRectangleIsCoveredByTilesOfFive) {
  TCountingSource source;
  TScopedRandomSource scoped([&](int n) { return source(n); });
  Choose(FormTikoDaub->ToolButton("BtnRectFill"));
  Choose(FormTikoDaub->BtnRainbow());
  Drag({{100, 100}, {112, 107}});
  // Tiles at x = 100, 105, 110 and y = 100, 105, one colour each, reaching past the corner.
  EXPECT_EQ(source.Calls, 6 * 3);
  EXPECT_EQ(ColoursIn({90, 90, 130, 130}).size(), 6u);
  EXPECT_NE(Drawn(115, 110), clWhite);
  EXPECT_EQ(Drawn(116, 100), clWhite);
  EXPECT_EQ(Drawn(100, 112), clWhite);
  EXPECT_EQ(Drawn(99, 100), clWhite);
  EXPECT_TRUE(ScreenShowsDrawing());
}

TEST_F(ShapesTest, RainbowFilledEllipseIsMadeOfRingsOfFive) {
  TCountingSource source;
  TScopedRandomSource scoped([&](int n) { return source(n); });
  Choose(FormTikoDaub->ToolButton("BtnCircFill"));
  Choose(FormTikoDaub->BtnRainbow());
  Drag({{200, 200}, {240, 240}});
  // Ellipses 40, 30, 20 and 10 across.
  EXPECT_EQ(source.Calls, 4 * 3);
  EXPECT_EQ(ColoursIn({190, 190, 250, 250}).size(), 4u);
  EXPECT_NE(Drawn(220, 220), Drawn(202, 220));
  EXPECT_TRUE(ScreenShowsDrawing());
}

TEST_F(ShapesTest, RainbowOutlinesAreMadeOfSmallSteps) {
  TCountingSource source;
  TScopedRandomSource scoped([&](int n) { return source(n); });
  Choose(FormTikoDaub->ToolButton("BtnRect"));
  Choose(FormTikoDaub->BtnRainbow());
  Drag({{100, 100}, {200, 160}});
  // Four chains of 50, 30, 50 and 30 steps, each with a colour of its own, plus the start of each.
  EXPECT_EQ(source.Calls, (51 + 31 + 51 + 31) * 3);
  EXPECT_TRUE(ScreenShowsDrawing());
  source.Calls = 0;
  Choose(FormTikoDaub->ToolButton("BtnCirc"));
  Drag({{300, 300}, {400, 360}});
  EXPECT_EQ(source.Calls, 361 * 3);  // one step per degree, closing on itself
  EXPECT_TRUE(ScreenShowsDrawing());
}

TEST_F(ShapesTest, MultiPenRectangleIsDrawnEightTimesUpright) {
  Choose(FormTikoDaub->ToolButton("BtnRect"));
  Choose(FormTikoDaub->BtnMultiPen());
  Drag({{Centre().X + 80, Centre().Y - 10}, {Centre().X + 120, Centre().Y + 10}});
  std::array<TPoint, 8> star;
  ASSERT_TRUE(MultiPenStar({Centre().X + 100, Centre().Y}, Centre(), star));
  for (const TPoint& p : star) {
    SCOPED_TRACE(::testing::Message() << p.X << "," << p.Y);
    EXPECT_EQ(Drawn(p.X, p.Y), clWhite);
    EXPECT_EQ(Drawn(p.X - 20, p.Y), clBlack);
    EXPECT_EQ(Drawn(p.X + 20, p.Y), clBlack);
    EXPECT_EQ(Drawn(p.X, p.Y - 10), clBlack);
    EXPECT_EQ(Drawn(p.X, p.Y + 10), clBlack);
    EXPECT_EQ(Drawn(p.X - 20, p.Y - 10), clBlack);  // upright: corners where the unturned ones are
  }
  EXPECT_TRUE(ScreenShowsDrawing());
}

TEST_F(ShapesTest, MultiPenShapeCentredOnTheCentreLineIsNotDrawn) {
  Choose(FormTikoDaub->ToolButton("BtnRectFill"));
  Choose(FormTikoDaub->BtnMultiPen());
  Drag({{Centre().X - 20, 100}, {Centre().X + 20, 140}});
  EXPECT_EQ(CountPainted(), 0);
  EXPECT_TRUE(ScreenShowsDrawing());
}

namespace {

// The smallest rectangle holding the pixels of the drawing area (on the screen or in the
// drawing) that are not white.
TRect PaintedBox(const std::function<TColor(int, int)>& pixel, int width, int height) {
  TRect box;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (pixel(x, y) != clWhite) box = box.United({x, y, x + 1, y + 1});
  return box;
}

::testing::AssertionResult Coincide(const TRect& a, const TRect& b) {
  // Within a pixel: the band's box excludes its right and bottom edges, the traced shapes run
  // along them.
  const bool near = std::abs(a.Left - b.Left) <= 1 && std::abs(a.Top - b.Top) <= 1 &&
                    std::abs(a.Right - b.Right) <= 1 && std::abs(a.Bottom - b.Bottom) <= 1;
  if (near) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.Left << "," << a.Top << "," << a.Right << "," << a.Bottom
                                       << ") and (" << b.Left << "," << b.Top << "," << b.Right << "," << b.Bottom
                                       << ")";
}

}  // namespace

TEST_F(ShapesTest, WideOutlineBandShowsWhatIsCommittedPlainOrRainbow) {
  const int width = Area()->Width(), height = Area()->Height();
  auto shown = [&](int x, int y) { return Shown(x, y); };
  auto drawn = [&](int x, int y) { return Drawn(x, y); };
  for (TSpeedButton* tool : {FormTikoDaub->ToolButton("BtnRect"), FormTikoDaub->ToolButton("BtnCirc")}) {
    SCOPED_TRACE(tool->Name);
    Choose(tool);
    Choose(FormTikoDaub->BtnWidth20());  // a 60-pixel pen
    TRect committed[2];
    for (bool rainbow : {false, true}) {
      if (rainbow) Choose(FormTikoDaub->BtnRainbow());
      Choose(FormTikoDaub->BtnClear());
      MouseDownAt(Area(), 200, 150);
      MouseMoveTo(Area(), 420, 330);
      // The band over white is its inverse, black.
      const TRect band = PaintedBox(shown, width, height);
      MouseUpAt(Area(), 420, 330);
      committed[rainbow] = PaintedBox(drawn, width, height);
      EXPECT_TRUE(Coincide(band, committed[rainbow])) << (rainbow ? "rainbow" : "plain");
      EXPECT_TRUE(ScreenShowsDrawing());
    }
    EXPECT_TRUE(Coincide(committed[false], committed[true]));
    Choose(FormTikoDaub->BtnRainbow());
  }
}
