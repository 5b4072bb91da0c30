#pragma once
// The rectangle, as an outline or filled. The outline is drawn clockwise from the press corner in
// steps (each its own rainbow colour in rainbow mode); a rainbow filled rectangle is overlapping
// tiles, rows top to bottom and each row left to right.
#include "workspace/PaintRules.h"
#include "workspace/tools/ShapeTool.h"

class TRectangleTool : public TShapeTool {
 public:
  explicit TRectangleTool(bool Filled) : TShapeTool(Filled) {}

 private:
  static constexpr int kRainbowStep = 5;  // rainbow tiles advance by this many pixels

  void DrawBand(TCanvas& Canvas, const TRect& R) const override { Canvas.Rectangle(R); }
  void Shape(TPaintContext& C, TCanvas& Canvas, TRect R) const override {
    if (Filled())
      RectFilled(C, Canvas, R);
    else
      RectOutline(C, Canvas, R);
  }
  static void RectOutline(TPaintContext& C, TCanvas& Canvas, TRect R) {
    StepLine(C, Canvas, {R.Left, R.Top}, {R.Right, R.Top});
    StepLine(C, Canvas, {R.Right, R.Top}, {R.Right, R.Bottom});
    StepLine(C, Canvas, {R.Right, R.Bottom}, {R.Left, R.Bottom});
    StepLine(C, Canvas, {R.Left, R.Bottom}, {R.Left, R.Top});
  }
  static void RectFilled(TPaintContext& C, TCanvas& Canvas, TRect R) {
    if (!C.Modes.Rainbow) {
      Canvas.Rectangle(R);
      return;
    }
    NormalizeRect(R);
    for (int y = R.Top; y < R.Bottom; y += kRainbowStep)
      for (int x = R.Left; x < R.Right; x += kRainbowStep) {
        Canvas.Brush.Color = C.NextRainbowColor();
        Canvas.Rectangle(x, y, x + kRainbowStep + 1, y + kRainbowStep + 1);
      }
  }
};
