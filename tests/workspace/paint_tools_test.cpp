// The tool, width and mode buttons of the main window: which toggles show and stay down, the
// cursors, and the eraser's own pen whatever width is chosen.
#include <map>
#include <string>
#include <vector>

#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "tests/workspace/paint_support.h"
#include "workspace/FTikoDaub_Tool.h"

namespace {

using ToolsTest = TPaintTest;

// The cursor number of a cursor art.
TCursor Art(std::string_view art) { return ToolCursorNumber(art); }

// Black pixels of one column of the drawing between two rows.
int PaintedInColumn(int x, int y0, int y1) {
  int n = 0;
  // Each match adds 1, so the result is a number of rows. The row y1 is left out: for 150 and 450
  // at most 300 rows count.
  for (int y = y0; y < y1; ++y) n += FormTikoDaub->DrawBitmap()->Canvas().Pixels(x, y) == clBlack;
  return n;
}

// Shown and Down are separate expectations because a hidden toggle may stay down: the rainbow does
// so under the eraser and is still down when the pen brings it back.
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
  // Built inside the test because the buttons belong to the window of the running fixture, while
  // the cases are made before any window exists. A name in Clicks that has no entry here makes
  // at() throw, which fails the case.
  const std::map<std::string, TSpeedButton*> buttons = {
      {"Rainbow", f.BtnRainbow()},         {"MultiPen", f.BtnMultiPen()},     {"Bezier", f.BtnBezier()},
      {"Gum", f.ToolButton("BtnGum")},     {"Pen", f.ToolButton("BtnPen")},   {"Fill", f.ToolButton("BtnFill")},
      {"Spruz", f.ToolButton("BtnSpruz")}, {"Rect", f.ToolButton("BtnRect")},
  };
  for (const std::string& name : c.Clicks) Choose(buttons.at(name));
  EXPECT_EQ(f.BtnRainbow()->Visible(), c.RainbowShown);
  EXPECT_EQ(f.BtnMultiPen()->Visible(), c.MultiPenShown);
  EXPECT_EQ(f.BtnBezier()->Visible(), c.CurveShown);
  EXPECT_EQ(f.BtnRainbow()->Down(), c.RainbowDown);
  EXPECT_EQ(f.BtnMultiPen()->Down(), c.MultiPenDown);
  EXPECT_EQ(f.BtnBezier()->Down(), c.CurveDown);
}

// The six flags follow the struct's order: rainbow, multi-pen and curve shown, then the same three
// down. In the first case false, false, false, true, false, false means that the eraser hides all
// three toggles, keeps the rainbow down and releases the multi-pen. Case names become part of the
// test names, so they must be unique and hold only letters and digits.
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

// The width is three times the number in the button's name, so 2 gives 6 and 60 gives 180. The
// spray shares the pen's cursor for the two thinnest widths and has its own art from 30 upwards.
TEST_F(ToolsTest, WidthButtonsSetWidthAndTheCursorOfEachTool) {
  struct TWidth {
    TSpeedButton* Button;
    int Width;
    TCursor Pen, Spray;
  };
  auto& f = *FormTikoDaub;
  const std::vector<TWidth> widths = {
      {f.BtnWidth2(), 6, Art("PEN2"), Art("PEN2")},        {f.BtnWidth5(), 15, Art("PEN5"), Art("PEN5")},
      {f.BtnWidth10(), 30, Art("PEN10"), Art("SPRUZ10")},  {f.BtnWidth15(), 45, Art("PEN15"), Art("SPRUZ15")},
      {f.BtnWidth20(), 60, Art("PEN20"), Art("SPRUZ20")},  {f.BtnWidth25(), 75, Art("PEN25"), Art("SPRUZ25")},
      {f.BtnWidth40(), 120, Art("PEN40"), Art("SPRUZ40")}, {f.BtnWidth60(), 180, Art("PEN60"), Art("SPRUZ60")},
  };
  const std::vector<std::pair<TSpeedButton*, TCursor>> shapes = {{f.ToolButton("BtnLine"), Art("LINE")},
                                                                 {f.ToolButton("BtnRect"), Art("RECT")},
                                                                 {f.ToolButton("BtnRectFill"), Art("RECTFILL")},
                                                                 {f.ToolButton("BtnCirc"), Art("CIRC")},
                                                                 {f.ToolButton("BtnCircFill"), Art("CIRCFILL")}};
  for (const TWidth& w : widths) {
    SCOPED_TRACE(w.Width);
    // The previous round ends with a filled circle as the tool, so the pen must be chosen again
    // before its cursor can be checked.
    Choose(f.ToolButton("BtnPen"));
    Choose(w.Button);
    EXPECT_EQ(PenWidthOf(f), w.Width);
    EXPECT_EQ(Area()->Cursor(), w.Pen);
    Choose(f.ToolButton("BtnSpruz"));
    EXPECT_EQ(Area()->Cursor(), w.Spray);
    Choose(w.Button);  // a width click with the spray keeps the spray's cursor
    EXPECT_EQ(Area()->Cursor(), w.Spray);
    // A shape has one cursor for all widths, so the width click after it must leave that cursor
    // alone.
    for (const auto& [shape, cursor] : shapes) {
      Choose(shape);
      Choose(w.Button);
      EXPECT_EQ(Area()->Cursor(), cursor);
    }
  }
  // The bucket and the eraser have a single cursor too. The width click between them must not
  // bring a pen cursor back.
  Choose(f.ToolButton("BtnFill"));
  EXPECT_EQ(Area()->Cursor(), Art("FILLER"));
  Choose(f.BtnWidth5());
  EXPECT_EQ(Area()->Cursor(), Art("FILLER"));
  Choose(f.ToolButton("BtnGum"));
  EXPECT_EQ(Area()->Cursor(), Art("GUM"));
}

// No width button is clicked here, so the cursor comes from the defaults set at the start.
TEST_F(ToolsTest, SprayShowsTheSmallestCursorBeforeAnyWidthIsChosen) {
  Choose(FormTikoDaub->ToolButton("BtnSpruz"));
  EXPECT_EQ(Area()->Cursor(), Art("PEN2"));
}

// The band covers rows 150 to 449, which is 300 rows. The eraser's stroke along row 300 takes 90
// of them away and leaves 210 black, with the thinnest and the thickest button alike. Column 400
// lies well inside both band and stroke, so the ends of the stroke do not affect the count.
TEST_F(ToolsTest, EraserIsNinetyWideAndWhiteWhateverTheWidthButton) {
  auto& f = *FormTikoDaub;
  for (TSpeedButton* width : {f.BtnWidth2(), f.BtnWidth60()}) {
    SCOPED_TRACE(width->Tag);
    // A black band across the area, then the eraser dragged along it.
    Choose(f.ToolButton("BtnRectFill"));
    Drag({{100, 150}, {700, 450}});
    Choose(width);
    Choose(f.ToolButton("BtnGum"));
    Drag({{150, 300}, {400, 300}, {650, 300}});
    EXPECT_EQ(PaintedInColumn(400, 150, 450), 300 - 90);
    EXPECT_EQ(Drawn(400, 300), clWhite);
    EXPECT_TRUE(ScreenShowsDrawing());
    // The second width starts on a white drawing instead of the first round's picture.
    Choose(f.BtnClear());
  }
}

// The chosen width is stored for the pen and the spray even while the eraser is the tool, and the
// eraser neither uses nor changes it.
TEST_F(ToolsTest, WidthClicksWhileErasingKeepTheEraserAndApplyToThePenAfterwards) {
  auto& f = *FormTikoDaub;
  Choose(f.ToolButton("BtnGum"));
  Choose(f.BtnWidth40());
  EXPECT_EQ(PenWidthOf(f), 120);
  EXPECT_EQ(ToolCursorOf(f, "BtnPen"), Art("PEN40"));
  EXPECT_EQ(ToolCursorOf(f, "BtnSpruz"), Art("SPRUZ40"));
  EXPECT_EQ(Area()->Cursor(), Art("GUM"));
  // The eraser still erases 90 wide.
  Choose(f.ToolButton("BtnRectFill"));
  // A band of 200 rows; the eraser's pass along its middle must leave 110 of them black.
  Drag({{100, 450}, {700, 650}});
  Choose(f.ToolButton("BtnGum"));
  Drag({{150, 550}, {650, 550}});
  EXPECT_EQ(PaintedInColumn(400, 450, 650), 200 - 90);
  Choose(f.ToolButton("BtnPen"));
  EXPECT_EQ(Area()->Cursor(), Art("PEN40"));
  // No width is clicked after the eraser, so 120 black rows show that the pen took the width
  // stored earlier. The counted rows 200 to 399 hold the whole stroke around row 300 and end
  // before the band at 450.
  Drag({{100, 300}, {300, 300}});
  EXPECT_EQ(PaintedInColumn(200, 200, 400), 120);
  EXPECT_TRUE(ScreenShowsDrawing());
}
