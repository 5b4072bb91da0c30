#pragma once
// The spray: at the press and at every move a burst of random dots within a circle as wide as
// the pen, in the chosen colour (white for the right button after its first burst) or each burst
// in a rainbow colour; the multi-pen sprays eight thinner bursts on the star.
#include <cmath>

#include "platform/system/Random.h"
#include "workspace/tools/PaintTool.h"

class TSprayTool : public TPaintTool {
 public:
  TKind Kind() const override { return TKind::Stroke; }
  void Press(TPaintContext& C, TPoint P) override { SprayStroke(C, P, C.Color); }
  void Move(TPaintContext& C, TPoint, TPoint P) override { SprayStroke(C, P, C.ButtonColor()); }
  void Release(TPaintContext&, TPoint, TPoint) override {}

 private:
  static void SprayStroke(TPaintContext& C, TPoint P, TColor Color) {
    if (!C.Modes.MultiPen) {
      SprayDots(C, P.X, P.Y, C.Width, Color);
      return;
    }
    std::array<TPoint, 8> star;
    if (C.MultiPenPoints(P, star))
      for (const TPoint& p : star) SprayDots(C, p.X, p.Y, MultiPenCopyWidth(C.Width), Color);
  }

  static void SprayDots(TPaintContext& C, int X, int Y, int Width, TColor Color) {
    const TColor color = C.Modes.Rainbow ? C.NextRainbowColor() : Color;
    const int w = Width;
    const int d = w / 2;
    // The dots go into the drawing one pixel at a time; the screen then takes the burst's area
    // from the drawing in one copy, which is the same pixels at a fraction of the cost of setting
    // each of them a second time and presenting each on its own.
    const TRect burst = C.DrawTracked([&](TCanvas& drawing) {
      // Wider sprays make bigger dots: one pixel, then up to a full 3 x 3 block.
      auto dot = [&](int x, int y) {
        drawing.SetPixels(x, y, color);
        if (w > 50) drawing.SetPixels(x + 1, y, color), drawing.SetPixels(x, y + 1, color);
        if (w > 70) drawing.SetPixels(x + 1, y + 1, color), drawing.SetPixels(x - 1, y + 1, color);
        if (w > 100) drawing.SetPixels(x - 1, y, color), drawing.SetPixels(x, y - 1, color);
        if (w > 150) drawing.SetPixels(x - 1, y - 1, color), drawing.SetPixels(x + 1, y - 1, color);
      };
      for (int n = 0; n <= w; ++n) {
        const int e = Random(w) - d;
        const int f = Random(w) - d;
        if (d > std::sqrt(double(e) * e + double(f) * f)) dot(X + e, Y + f);
      }
    });
    C.ShowArea(burst);
  }
};
