// One step of undo and the clear button: the undo copy taken at every press, exchanged by undo,
// and the drawing made white at the drawing area's size by clear.
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "tests/workspace/paint_support.h"

namespace {

class UndoTest : public TPaintTest {
 protected:
  void DrawA() { Drag({{100, 100}, {300, 100}}); }
  void DrawB() { Drag({{100, 300}, {300, 300}}); }
  bool HasA() const { return Drawn(200, 100) == clBlack; }
  bool HasB() const { return Drawn(200, 300) == clBlack; }
  void Undo() { Choose(FormTikoDaub->BtnUndo()); }
};

}  // namespace

TEST_F(UndoTest, SecondUndoBringsTheUndoneGestureBack) {
  DrawA();
  DrawB();
  Undo();
  EXPECT_TRUE(HasA());
  EXPECT_FALSE(HasB());
  EXPECT_TRUE(ScreenShowsDrawing());
  Undo();
  EXPECT_TRUE(HasA());
  EXPECT_TRUE(HasB());
  EXPECT_TRUE(ScreenShowsDrawing());
}

TEST_F(UndoTest, UndoAtStartShowsTheSamePicture) {
  // Nothing to load: the drawing and its undo copy both start white.
  EXPECT_EQ(CountPainted(), 0);
  const std::vector<TColor> start = DrawingPixels();
  Undo();
  EXPECT_EQ(CountPainted(), 0);
  EXPECT_TRUE(DrawingPixels() == start);
  EXPECT_EQ(FormTikoDaub->DrawBitmap()->Height(), DrawingHeight);
  EXPECT_TRUE(ScreenShowsDrawing());
}

TEST_F(UndoTest, ClearTakesNoCopy) {
  DrawA();
  DrawB();
  Choose(FormTikoDaub->BtnClear());
  EXPECT_EQ(CountPainted(), 0);
  Undo();  // the copy was taken when B started
  EXPECT_TRUE(HasA());
  EXPECT_FALSE(HasB());
  EXPECT_TRUE(ScreenShowsDrawing());
  Undo();
  EXPECT_EQ(CountPainted(), 0);
  EXPECT_TRUE(ScreenShowsDrawing());
}

TEST_F(UndoTest, ClearMakesTheDrawingWhiteAtTheDrawingAreasSize) {
  DrawA();
  EXPECT_EQ(FormTikoDaub->DrawBitmap()->Width(), DrawingWidth);
  EXPECT_EQ(FormTikoDaub->DrawBitmap()->Height(), DrawingHeight);  // 26 rows more than the area shows
  Choose(FormTikoDaub->BtnClear());
  EXPECT_EQ(FormTikoDaub->DrawBitmap()->Width(), Area()->Width());
  EXPECT_EQ(FormTikoDaub->DrawBitmap()->Height(), Area()->Height());
  EXPECT_EQ(Area()->Height(), 674);
  EXPECT_EQ(CountPainted(), 0);
  EXPECT_EQ(GestureOf(*FormTikoDaub).LastPoint, (TPoint{-1, -1}));
  EXPECT_TRUE(ScreenShowsDrawing());
  // Drawing goes on normally on the cleared drawing.
  DrawB();
  EXPECT_TRUE(HasB());
  EXPECT_TRUE(ScreenShowsDrawing());
}

TEST_F(UndoTest, EveryKindOfGestureIsUndoneWhole) {
  auto& f = *FormTikoDaub;
  DrawA();
  struct TGesture {
    TSpeedButton* Tool;
    std::vector<TPoint> Points;
  };
  const std::vector<TGesture> gestures = {
      {f.ToolButton("BtnFill"), {{500, 500}}},
      {f.ToolButton("BtnCircFill"), {{150, 50}, {250, 200}, {350, 250}}},
      {f.ToolButton("BtnSpruz"), {{200, 100}, {250, 150}, {300, 200}}},
      {f.ToolButton("BtnGum"), {{200, 80}, {200, 120}}},
      {f.ToolButton("BtnLine"), {{0, 0}, {800, 600}}},
  };
  for (const TGesture& g : gestures) {
    const std::vector<TColor> before = DrawingPixels();
    Choose(g.Tool);
    Drag(g.Points);
    EXPECT_FALSE(DrawingPixels() == before);
    Undo();
    EXPECT_TRUE(DrawingPixels() == before);
    EXPECT_TRUE(ScreenShowsDrawing());
  }
}

TEST_F(UndoTest, UndoExchangesTheBitmapsWithoutCopying) {
  DrawA();
  auto& f = *FormTikoDaub;
  const TPixel* drawing = f.DrawBitmap()->Bits();
  const TPixel* copy = f.UndoBitmap()->Bits();
  Undo();
  EXPECT_EQ(f.DrawBitmap()->Bits(), copy);
  EXPECT_EQ(f.UndoBitmap()->Bits(), drawing);
}

TEST_F(UndoTest, UndoAfterClearBringsBackTheFullSizeDrawing) {
  DrawA();
  Choose(FormTikoDaub->BtnClear());
  Undo();
  EXPECT_EQ(FormTikoDaub->DrawBitmap()->Height(), DrawingHeight);
  EXPECT_EQ(FormTikoDaub->UndoBitmap()->Height(), 674);
  EXPECT_FALSE(HasA());  // the copy was taken when A started
  EXPECT_TRUE(ScreenShowsDrawing());
}
