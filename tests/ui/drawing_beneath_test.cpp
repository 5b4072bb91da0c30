// Drawing on a control outside its paint events never shows through what is stacked above it:
// later siblings, later siblings of its parents, and a windowed control's own children, while
// the rest of the drawing reaches the screen at the end of the event.
#include <gtest/gtest.h>

#include "platform/ui/PaintBox.h"
#include "platform/ui/Panel.h"
#include "tests/support/HeadlessUi.h"

namespace {

class DrawingBeneathTest : public HeadlessUiTest {
 protected:
  void SetUp() override {
    HeadlessUiTest::SetUp();
    Form = new TForm(Application);
    Form->BorderStyle = bsNone;
    Form->SetBounds(0, 0, 200, 150);
    Form->SetColor(clWhite);
    // Holder panel with a paint box in it; a red panel over the box inside the holder; a green
    // panel over the holder on the form; a yellow panel inside the box's neighbour... nothing else.
    Holder = MakePanel(Form, {0, 0, 150, 150}, clSilver);
    Box = new TPaintBox(Form);
    Box->SetParent(Holder);
    Box->SetBounds(0, 0, 150, 150);
    Box->OnPaint = [this](TObject*) {
      Box->Canvas().Brush.Color = clWhite;
      Box->Canvas().FillRect({0, 0, 150, 150});
    };
    Inner = MakePanel(Holder, {20, 20, 40, 40}, clRed);
    Outer = MakePanel(Form, {100, 0, 180, 150}, clLime);
    Child = MakePanel(Holder, {0, 100, 30, 130}, clBlue);  // later than the box: above it
    Form->Show();
    Pump();
  }
  TPanel* MakePanel(TWinControl* parent, TRect r, TColor color) {
    auto* p = new TPanel(Form);
    p->SetParent(parent);
    p->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    p->SetBevelOuter(bvNone);
    p->SetColor(color);
    return p;
  }
  TColor At(int x, int y) { return Form->Backing().Canvas().Pixels(x, y); }
  TColor OnScreen(int x, int y) { return Headless->SurfaceColor(Form->WindowId(), x, y); }

  TForm* Form = nullptr;
  TPanel *Holder = nullptr, *Inner = nullptr, *Outer = nullptr, *Child = nullptr;
  TPaintBox* Box = nullptr;
};

TEST_F(DrawingBeneathTest, StrokesAndInvertingBandsLeaveControlsAboveAlone) {
  TCanvas& c = Box->Canvas();
  c.Brush.Color = clBlack;
  c.FillRect({0, 0, 150, 150});
  c.Pen.Mode = pmXor;
  c.Pen.Color = clWhite;
  c.Brush.Style = bsClear;
  c.Rectangle(10, 10, 140, 140);
  struct Probe {
    int X, Y;
    TColor Color;
  };
  const Probe probes[] = {
      {30, 30, clRed},                       // a later sibling inside the same parent
      {20, 20, clRed},   {120, 70, clLime},  // a later sibling of the parent
      {100, 10, clLime}, {10, 110, clBlue},  // another later sibling
      {60, 60, clBlack},                     // the drawing itself where nothing lies above
      {10, 60, clWhite},                     // the band on black
  };
  for (const Probe& p : probes) EXPECT_EQ(At(p.X, p.Y), p.Color) << p.X << "," << p.Y;
  Pump();
  for (const Probe& p : probes) EXPECT_EQ(OnScreen(p.X, p.Y), p.Color) << p.X << "," << p.Y;
}

TEST_F(DrawingBeneathTest, DrawingOnAWindowedControlKeepsItsChildrenOnTop) {
  TCanvas& c = Holder->Canvas();
  c.Brush.Color = clBlack;
  c.FillRect({0, 0, 150, 150});
  Pump();
  EXPECT_EQ(OnScreen(30, 30), clRed);
  EXPECT_EQ(OnScreen(10, 110), clBlue);
  EXPECT_EQ(OnScreen(120, 70), clLime);
}

}  // namespace
