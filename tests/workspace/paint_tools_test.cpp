// The tool, width and mode buttons of the main window: which toggles show and stay down, the
// cursors, and the eraser's own pen whatever width is chosen.
#include <map>
#include <string>
#include <vector>

#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "tests/workspace/paint_support.h"

namespace {

using ToolsTest = TPaintTest;

// Black pixels of one column of the drawing between two rows.
int PaintedInColumn(int x, int y0, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) n += FormTikoDaub->DrawBitmap()->Canvas().Pixels(x, y) == clBlack;
  return n;
}

struct TToggleCase {
  const char* Name;
  std::vector<std::string> Clicks;  // buttons clicked in order, after the start (pen, toggles up)
  bool RainbowShown, MultiPenShown, CurveShown;
  bool RainbowDown, MultiPenDown, CurveDown;
};

class TogglesTest : public TPaintTest, public ::testing::WithParamInterface<TToggleCase> {};

}  // namespace

TEST_P(TogglesTest, ShowAndReleaseAsTheToolAndModesAllow) {
  const TToggleCase& c = GetParam();
  auto& f = *FormTikoDaub;
  const std::map<std::string, TSpeedButton*> buttons = {
      {"Rainbow", f.BtnRainbow()}, {"MultiPen", f.BtnMultiPen()}, {"Bezier", f.BtnBezier()}, {"Gum", f.BtnGum()},
      {"Pen", f.BtnPen()},         {"Fill", f.BtnFill()},         {"Spruz", f.BtnSpruz()},   {"Rect", f.BtnRect()},
  };
  for (const std::string& name : c.Clicks) Choose(buttons.at(name));
  EXPECT_EQ(f.BtnRainbow()->Visible(), c.RainbowShown);
  EXPECT_EQ(f.BtnMultiPen()->Visible(), c.MultiPenShown);
  EXPECT_EQ(f.BtnBezier()->Visible(), c.CurveShown);
  EXPECT_EQ(f.BtnRainbow()->Down(), c.RainbowDown);
  EXPECT_EQ(f.BtnMultiPen()->Down(), c.MultiPenDown);
  EXPECT_EQ(f.BtnBezier()->Down(), c.CurveDown);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, TogglesTest,
    ::testing::Values(
        TToggleCase{"EraserHidesRainbowButKeepsItDown",
                    {"Rainbow", "MultiPen", "Gum"},
                    false,
                    false,
                    false,
                    true,
                    false,
                    false},
        TToggleCase{
            "PenAfterEraserShowsRainbowStillDown", {"Rainbow", "Gum", "Pen"}, true, true, false, true, false, false},
        TToggleCase{"FillHidesAndReleasesCurve", {"Bezier", "Fill"}, true, false, false, false, false, false},
        TToggleCase{"FillHidesAndReleasesMultiPen", {"MultiPen", "Fill"}, true, false, false, false, false, false},
        TToggleCase{"MultiPenReleasesCurve", {"Bezier", "MultiPen"}, true, true, false, false, true, false},
        TToggleCase{"RainbowReleasesCurve", {"Bezier", "Rainbow"}, true, true, false, true, false, false},
        TToggleCase{"SprayReleasesCurve", {"Bezier", "Spruz"}, true, true, false, false, false, false},
        TToggleCase{"CurveStaysWithThePen", {"Bezier", "Pen"}, true, true, true, false, false, true},
        TToggleCase{"ShapesKeepMultiPen", {"MultiPen", "Rect"}, true, true, false, false, true, false},
        TToggleCase{"EraserReleasesMultiPen", {"MultiPen", "Gum", "Pen"}, true, true, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ToolsTest, WidthButtonsSetWidthAndTheCursorOfEachTool) {
  struct TWidth {
    TSpeedButton* Button;
    int Width;
    TCursor Pen, Spray;
  };
  auto& f = *FormTikoDaub;
  const std::vector<TWidth> widths = {
      {f.BtnWidth2(), 6, 10, 10},    {f.BtnWidth5(), 15, 11, 11},   {f.BtnWidth10(), 30, 12, 20},
      {f.BtnWidth15(), 45, 13, 21},  {f.BtnWidth20(), 60, 14, 22},  {f.BtnWidth25(), 75, 15, 23},
      {f.BtnWidth40(), 120, 16, 24}, {f.BtnWidth60(), 180, 17, 25},
  };
  const std::vector<std::pair<TSpeedButton*, TCursor>> shapes = {
      {f.BtnLine(), 26}, {f.BtnRect(), 27}, {f.BtnRectFill(), 28}, {f.BtnCirc(), 29}, {f.BtnCircFill(), 30}};
  for (const TWidth& w : widths) {
    SCOPED_TRACE(w.Width);
    Choose(f.BtnPen());
    Choose(w.Button);
    EXPECT_EQ(f.PenWidth(), w.Width);
    EXPECT_EQ(Area()->Cursor(), w.Pen);
    EXPECT_EQ(f.DrawBitmap()->Canvas().Pen.Width, w.Width);
    EXPECT_EQ(Area()->Canvas().Pen.Width, w.Width);
    Choose(f.BtnSpruz());
    EXPECT_EQ(Area()->Cursor(), w.Spray);
    Choose(w.Button);  // a width click with the spray keeps the spray's cursor
    EXPECT_EQ(Area()->Cursor(), w.Spray);
    for (const auto& [shape, cursor] : shapes) {
      Choose(shape);
      Choose(w.Button);
      EXPECT_EQ(Area()->Cursor(), cursor);
    }
  }
  Choose(f.BtnFill());
  EXPECT_EQ(Area()->Cursor(), 18);
  Choose(f.BtnWidth5());
  EXPECT_EQ(Area()->Cursor(), 18);
  Choose(f.BtnGum());
  EXPECT_EQ(Area()->Cursor(), 19);
}

TEST_F(ToolsTest, SprayShowsTheSmallestCursorBeforeAnyWidthIsChosen) {
  Choose(FormTikoDaub->BtnSpruz());
  EXPECT_EQ(Area()->Cursor(), 10);
}

TEST_F(ToolsTest, EraserIsNinetyWideAndWhiteWhateverTheWidthButton) {
  auto& f = *FormTikoDaub;
  for (TSpeedButton* width : {f.BtnWidth2(), f.BtnWidth60()}) {
    SCOPED_TRACE(width->Tag);
    // A black band across the area, then the eraser dragged along it.
    Choose(f.BtnRectFill());
    Drag({{100, 150}, {700, 450}});
    Choose(width);
    Choose(f.BtnGum());
    Drag({{150, 300}, {400, 300}, {650, 300}});
    EXPECT_EQ(PaintedInColumn(400, 150, 450), 300 - 90);
    EXPECT_EQ(Drawn(400, 300), clWhite);
    EXPECT_TRUE(ScreenShowsDrawing());
    Choose(f.BtnClear());
  }
}

TEST_F(ToolsTest, WidthClicksWhileErasingKeepTheEraserAndApplyToThePenAfterwards) {
  auto& f = *FormTikoDaub;
  Choose(f.BtnGum());
  Choose(f.BtnWidth40());
  EXPECT_EQ(f.PenWidth(), 120);
  EXPECT_EQ(f.ToolCursor("BtnPen"), 16);
  EXPECT_EQ(f.ToolCursor("BtnSpruz"), 24);
  EXPECT_EQ(Area()->Cursor(), 19);
  for (TCanvas* canvas : {&f.DrawBitmap()->Canvas(), &f.UndoBitmap()->Canvas(), &Area()->Canvas()}) {
    EXPECT_EQ(canvas->Pen.Width, 90);
    EXPECT_EQ(canvas->Pen.Color, clWhite);
  }
  Choose(f.BtnPen());
  EXPECT_EQ(Area()->Cursor(), 16);
  Drag({{100, 300}, {300, 300}});
  EXPECT_EQ(PaintedInColumn(200, 200, 400), 120);
  EXPECT_TRUE(ScreenShowsDrawing());
}
