// A tool added the way every tool is: a class of its own and one tool table entry. The window
// makes its button and its object from the entry and forwards the pointer to it, with what it
// paints with; nothing else of the window knows of it.
#include <string>
#include <vector>

#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "tests/workspace/paint_support.h"
#include "workspace/FTikoDaub_Tool.h"
#include "workspace/tools/PaintTool.h"

namespace {

// A stamp: records the steps the window gives it and, at the release, stamps a square as wide as
// its width in the colour of the pressed button, centred on the release point.
class TStampTool : public TPaintTool {
 public:
  TKind Kind() const override { return TKind::Stroke; }
  void Press(TPaintContext& C, TPoint P) override { Note("press", C, P, P); }
  void Move(TPaintContext& C, TPoint Last, TPoint P) override { Note("move", C, Last, P); }
  void Release(TPaintContext& C, TPoint Last, TPoint P) override {
    Note("release", C, Last, P);
    const int h = C.Width / 2;
    C.DrawOnBoth([&](TCanvas& canvas) {
      canvas.Pen = TPen{.Color = C.ButtonColor(), .Width = 1, .Style = psClear};
      UseBrush(canvas, C.ButtonColor());
      canvas.FillRect({P.X - h, P.Y - h, P.X + h, P.Y + h});
    });
  }

  std::vector<std::string> Steps;
  TPaintModes LastModes;

 private:
  void Note(const char* step, const TPaintContext& C, TPoint Last, TPoint P) {
    Steps.push_back(std::string(step) + " " + std::to_string(Last.X) + "," + std::to_string(Last.Y) + " " +
                    std::to_string(P.X) + "," + std::to_string(P.Y));
    LastModes = C.Modes;
  }
};

// The stamp's entry, as it would stand in the tool table; its picture and cursor are not drawn,
// so its button is plain and its cursor the default one.
const TToolEntry kStampEntry = {.Name = "BtnStamp",
                                .Glyph = "GLYPH_STAMP",
                                .Make = MakeTool<TStampTool>,
                                .Cursor = "STAMP",
                                .Pen = tpChosenWidth,
                                .MultiPen = true,
                                .Sound = TToolSound::Bloop};

class AddedToolTest : public TPaintTest {
 protected:
  // Added before the window is made, as the table's own entries are there before it.
  TAddedTool Stamp{kStampEntry};

  TSpeedButton* StampButton() const { return FormTikoDaub->ToolButton("BtnStamp"); }
  TStampTool& StampTool() const { return ToolObject<TStampTool>(*FormTikoDaub, "BtnStamp"); }
};

}  // namespace

TEST_F(AddedToolTest, GetsItsButtonAfterTheTableToolsInTheirGroup) {
  auto& f = *FormTikoDaub;
  TSpeedButton* stamp = StampButton();
  ASSERT_NE(stamp, nullptr);
  EXPECT_EQ(stamp->Name, "BtnStamp");
  EXPECT_EQ(stamp->Parent(), f.ToolButton("BtnCircFill")->Parent());
  EXPECT_EQ(stamp->Left(), f.ToolButton("BtnCircFill")->Left() + 52);
  EXPECT_EQ(stamp->GroupIndex, f.ToolButton("BtnPen")->GroupIndex);
  Choose(stamp);
  EXPECT_TRUE(stamp->Down());
  EXPECT_FALSE(f.ToolButton("BtnPen")->Down());
  // Its cursor has the number after the table's own; the modes shown are the ones it offers.
  EXPECT_EQ(Area()->Cursor(), ToolCursorNumber("STAMP"));
  EXPECT_EQ(ToolCursorNumber("STAMP"), ToolCursorNumber("CIRCFILL") + 1);
  EXPECT_FALSE(f.BtnRainbow()->Visible());
  EXPECT_TRUE(f.BtnMultiPen()->Visible());
  EXPECT_FALSE(f.BtnBezier()->Visible());
  // Choosing another tool puts it up again.
  Choose(f.ToolButton("BtnPen"));
  EXPECT_FALSE(stamp->Down());
}

TEST_F(AddedToolTest, IsDrivenThroughThePointerWithWhatItPaintsWith) {
  auto& f = *FormTikoDaub;
  Choose(StampButton());
  Choose(f.BtnWidth10());  // 30 wide
  ChooseColour(4, 0);      // blue
  Drag({{200, 200}, {220, 210}, {260, 230}});
  // A stroke's steps: each move from where the last one reached.
  const std::vector<std::string> steps = {"press 200,200 200,200", "move 200,200 220,210", "move 220,210 260,230",
                                          "release 260,230 260,230"};
  EXPECT_EQ(StampTool().Steps, steps);
  EXPECT_EQ(CountDrawn(WholeDrawing(), clBlue), 30 * 30);
  EXPECT_EQ(Drawn(260, 230), clBlue);
  EXPECT_EQ(Drawn(245, 215), clBlue);
  EXPECT_EQ(Drawn(275, 245), clWhite);
  EXPECT_TRUE(ScreenShowsDrawing());
  EXPECT_FALSE(StampTool().LastModes.MultiPen);
  // The right button paints white; the multi-pen mode reaches the tool.
  Choose(f.BtnMultiPen());
  ClickArea(260, 230, mbRight);
  EXPECT_EQ(CountDrawn(WholeDrawing(), clBlue), 0);
  EXPECT_TRUE(StampTool().LastModes.MultiPen);
  EXPECT_FALSE(StampTool().LastModes.Rainbow);
  EXPECT_TRUE(ScreenShowsDrawing());
  // The window took the undo copy at the press, as for every tool.
  Choose(f.BtnUndo());
  EXPECT_EQ(CountDrawn(WholeDrawing(), clBlue), 30 * 30);
  EXPECT_TRUE(ScreenShowsDrawing());
}
