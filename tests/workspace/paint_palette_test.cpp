// The colour palette of the main window: 125 swatches, the white frame around the chosen one,
// which cell a click selects, and what the chosen colour does to the tools.
#include <array>
#include <utility>

#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "tests/workspace/paint_support.h"

namespace {

using PaletteTest = TPaintTest;

// Green and red of each row, top to bottom; blue is 0, 64, 128, 192, 255 by column.
constexpr std::array<std::pair<unsigned, unsigned>, 25> kRows = {{
    {0, 0},    {0, 64},  {0, 128},  {0, 192},   {0, 255},   {64, 255},  {64, 192},  {64, 128},  {64, 64},
    {64, 0},   {128, 0}, {128, 64}, {128, 128}, {128, 192}, {128, 255}, {192, 255}, {192, 192}, {192, 128},
    {192, 64}, {192, 0}, {255, 0},  {255, 64},  {255, 128}, {255, 192}, {255, 255},
}};
constexpr std::array<unsigned, 5> kBlue = {0, 64, 128, 192, 255};

TColor CellColour(int column, int row) { return RGB(kRows[row].second, kRows[row].first, kBlue[column]); }

}  // namespace

TEST_F(PaletteTest, ShowsEverySwatchOutlinedInBlack) {
  TPaintBox* palette = FormTikoDaub->PaintBoxColors();
  for (int column = 0; column < 5; ++column)
    for (int row = 0; row < 25; ++row) {
      SCOPED_TRACE(::testing::Message() << column << "," << row);
      const int x = column * 20, y = row * 20;
      EXPECT_EQ(ShownAt(palette, x + 9, y + 9), CellColour(column, row));
      EXPECT_EQ(ShownAt(palette, x + 2, y + 17), CellColour(column, row));
      EXPECT_EQ(ShownAt(palette, x + 1, y + 1), clBlack);
      EXPECT_EQ(ShownAt(palette, x + 18, y + 18), clBlack);
    }
}

TEST_F(PaletteTest, FramesTheBlackCellAtStartAndMovesTheFrameWithTheChoice) {
  TPaintBox* palette = FormTikoDaub->PaintBoxColors();
  for (const TPoint p : {TPoint{0, 0}, TPoint{19, 0}, TPoint{0, 19}, TPoint{19, 19}, TPoint{20, 10}, TPoint{10, 20}})
    EXPECT_EQ(ShownAt(palette, p.X, p.Y), clWhite) << p.X << "," << p.Y;
  MouseDownAt(palette, 50, 130);
  MouseUpAt(palette, 50, 130);
  // Cell (40, 120): the frame is the square (39, 119) to (61, 141).
  for (const TPoint p : {TPoint{39, 119}, TPoint{40, 120}, TPoint{59, 139}, TPoint{60, 140}, TPoint{40, 139}})
    EXPECT_EQ(ShownAt(palette, p.X, p.Y), clWhite) << p.X << "," << p.Y;
  EXPECT_NE(ShownAt(palette, 0, 0), clWhite);
  EXPECT_NE(ShownAt(palette, 19, 19), clWhite);
  EXPECT_EQ(ShownAt(palette, 1, 1), clBlack);
}

TEST_F(PaletteTest, ClickSelectsTheCellWhoseSquareHoldsThePoint) {
  struct TCase {
    TPoint Click, Cell;
    TColor Colour;
  };
  const TCase cases[] = {
      {{19, 0}, {0, 0}, clBlack},         // the first gap column belongs to the swatch before
      {{20, 0}, {20, 0}, RGB(0, 0, 64)},  // the second to the next one
      {{99, 499}, {80, 480}, clWhite},    // the corner
      {{45, 130}, {40, 120}, RGB(192, 64, 128)},
      {{0, 99}, {0, 80}, RGB(255, 0, 0)},
      {{79, 300}, {60, 300}, RGB(255, 192, 192)},
  };
  TPaintBox* palette = FormTikoDaub->PaintBoxColors();
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Click.X << "," << c.Click.Y);
    MouseDownAt(palette, c.Click.X, c.Click.Y, mbRight);  // any button chooses
    MouseUpAt(palette, c.Click.X, c.Click.Y, mbRight);
    EXPECT_EQ(PaletteCellOf(*FormTikoDaub), c.Cell);
    EXPECT_EQ(CurrentColorOf(*FormTikoDaub), c.Colour);
    EXPECT_EQ(ShownAt(palette, c.Cell.X + 5, c.Cell.Y + 5), c.Colour);
  }
}

TEST_F(PaletteTest, ChosenColourPaintsWithEveryToolButTheEraser) {
  auto& f = *FormTikoDaub;
  ChooseColour(0, 20);  // green
  Drag({{100, 100}, {200, 100}});
  EXPECT_EQ(Drawn(150, 100), clLime);
  Choose(f.ToolButton("BtnGum"));
  ChooseColour(0, 4);  // red, while erasing
  Drag({{100, 100}, {200, 100}});
  EXPECT_EQ(Drawn(150, 100), clWhite);
  Choose(f.ToolButton("BtnPen"));
  Drag({{100, 300}, {200, 300}});
  EXPECT_EQ(Drawn(150, 300), clRed);
  Choose(f.ToolButton("BtnFill"));
  ChooseColour(4, 0);  // blue
  ClickArea(500, 500);
  EXPECT_EQ(Drawn(500, 500), clBlue);
  EXPECT_EQ(Drawn(150, 300), clRed);
  EXPECT_TRUE(ScreenShowsDrawing());
}
