// An open menu lying over a drawing area: drawing on the area outside its paint events (a stroke,
// an inverting rubber band) and repaints of the area beneath leave the menu intact, and the menu
// closing reveals exactly what the area holds.
#include <gtest/gtest.h>

#include "platform/ui/PaintBox.h"
#include "tests/sliding/MenuFixture.h"

namespace {

class SlideMenuOverlapTest : public SlideMenuTest {
 protected:
  void SetUp() override {
    SlideMenuTest::SetUp();
    // The drawing area, its picture kept in a bitmap as the main window keeps its drawing.
    Drawing.SetSize(300, 500);
    Drawing.Canvas().Brush.Color = clWhite;
    Drawing.Canvas().FillRect(Drawing.BoundsRect());
    Area = new TPaintBox(Form);
    Area->SetParent(Form);
    Area->SetBounds(AreaLeft, 0, 300, 500);
    Area->OnPaint = [this](TObject*) { Area->Canvas().Draw(0, 0, Drawing); };
    Menu = MakeGalleryMenu();  // made after the area: stacked above it
    Show();
  }

  // A stroke across the whole area, into the drawing and onto the screen, as a pen does.
  void Stroke(int y, TColor color) {
    for (TCanvas* c : {&Drawing.Canvas(), &Area->Canvas()}) {
      c->Pen.Color = color;
      c->Pen.Width = 9;
      c->MoveTo(0, y);
      c->LineTo(300, y);
    }
  }

  // What the menu shows at form point (x, y) when open, from its own picture.
  TColor MenuPixel(int x, int y) { return Menu->Bitmap().Canvas().Pixels(x - Menu->Left(), y - Menu->Top()); }

  static constexpr int AreaLeft = ScreenWidth - 300;
  TBitmap Drawing;
  TPaintBox* Area = nullptr;
  TSlideMenu* Menu = nullptr;
};

TEST_F(SlideMenuOverlapTest, DrawingAndRepaintsBeneathLeaveTheOpenMenuIntact) {
  OpenMenu(Menu);
  MoveTo(Menu->Left() + 46, 5 * Row + 30);  // a hot frame on row 5 too
  const int menuX = Menu->Left() + 30;
  auto menuIntact = [&](const char* after) {
    SCOPED_TRACE(after);
    for (int y : {100, 104, 5 * Row + 4, 300, 80, 399, 200})
      for (int x : {menuX, Menu->Left() + 3, Menu->Left() + 88}) {
        EXPECT_EQ(FormPixel(x, y), MenuPixel(x, y)) << x << "," << y;
        EXPECT_EQ(ScreenPixel(x, y), MenuPixel(x, y)) << x << "," << y;
      }
    // The hot frame of row 5 stays too.
    for (int x : {Menu->Left() + 1, menuX, Menu->Left() + 60}) {
      EXPECT_EQ(FormPixel(x, 5 * Row + 1), ColorToRGB(clBtnHighlight)) << x;
      EXPECT_EQ(ScreenPixel(x, 5 * Row + 1), ColorToRGB(clBtnHighlight)) << x;
    }
  };
  for (int y : {100, 5 * Row + 2, 300}) Stroke(y, clBlue);
  menuIntact("strokes, before the loop's turn");
  Pump();
  menuIntact("strokes");
  // The inverting rubber band, drawn and taken away again across the menu.
  TCanvas& c = Area->Canvas();
  c.Pen.Mode = pmXor;
  c.Pen.Color = clWhite;
  c.Pen.Width = 1;
  c.Brush.Style = bsClear;
  c.Rectangle(10, 80, 290, 400);
  Pump();
  menuIntact("band drawn");
  c.Rectangle(10, 80, 290, 400);
  c.Pen.Mode = pmCopy;
  Pump();
  menuIntact("band removed");
  Area->Invalidate();
  Pump();
  menuIntact("repaint beneath");
  // Beside the menu the stroke is on the screen.
  EXPECT_EQ(ScreenPixel(Menu->Left() - 20, 100), clBlue);

  // Closing reveals the drawing as it is, strokes included.
  MoveTo(AreaLeft + 10, 450);
  Ticks(Menu, 12);
  ASSERT_EQ(Menu->Height(), 58);
  for (int y = Row; y < 466; y += 3)
    for (int x = Menu->Left(); x < ScreenWidth; x += 7) {
      ASSERT_EQ(ScreenPixel(x, y), Drawing.Canvas().Pixels(x - AreaLeft, y)) << x << "," << y;
    }
}

}  // namespace
