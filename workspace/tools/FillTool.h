#pragma once
// The fill: at the release, the area of the clicked pixel's colour filled in the chosen colour,
// in a rainbow colour, or white for the right button.
#include "workspace/tools/PaintTool.h"

class TFillTool : public TPaintTool {
 public:
  TKind Kind() const override { return TKind::Click; }
  void Press(TPaintContext&, TPoint) override {}
  void Move(TPaintContext&, TPoint, TPoint) override {}
  void Release(TPaintContext& C, TPoint, TPoint P) override { FloodFillAt(C, P); }

 private:
  static void FloodFillAt(TPaintContext& C, TPoint P) {
    // The right button fills white, in rainbow mode too.
    const TColor color = C.Modes.Rainbow && !C.RightButton ? C.NextRainbowColor() : C.ButtonColor();
    const TColor surface = C.Drawing.Canvas().Pixels(P.X, P.Y);
    // The area may reach the screen only through rows the screen does not show (the drawing is
    // taller than the drawing area), so the screen takes the filled area from the drawing rather
    // than filling its own pixels.
    C.ShowArea(C.DrawTracked([&](TCanvas& canvas) {
      UseBrush(canvas, color);
      canvas.FloodFill(P.X, P.Y, surface, fsSurface);
    }));
  }
};
