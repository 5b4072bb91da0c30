#pragma once
// The ellipse, as an outline or filled, in the rectangle dragged out. In rainbow mode the outline
// is traced in one-degree steps from its right end, downwards first, closing on itself, and the
// filled ellipse is concentric rings, each drawn whole and covered by the next but for its rim.
#include <cmath>
#include <numbers>

#include "platform/system/Rounding.h"
#include "workspace/PaintRules.h"
#include "workspace/tools/ShapeTool.h"

class TEllipseTool : public TShapeTool {
 public:
  explicit TEllipseTool(bool Filled) : TShapeTool(Filled) {}

 private:
  static constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
  static constexpr int kRainbowStep = 5;  // rainbow rings are this many pixels wide

  void DrawBand(TCanvas& Canvas, const TRect& R) const override { Canvas.Ellipse(R); }
  void Shape(TPaintContext& C, TCanvas& Canvas, TRect R) const override {
    if (Filled())
      EllipseFilled(C, Canvas, R);
    else
      EllipseOutline(C, Canvas, R);
  }
  static void EllipseOutline(TPaintContext& C, TCanvas& Canvas, TRect R) {
    if (!C.Modes.Rainbow) {
      Canvas.Ellipse(R);
      return;
    }
    NormalizeRect(R);
    const int rx = (R.Right - R.Left) / 2, ry = (R.Bottom - R.Top) / 2;
    Canvas.MoveTo(R.Right, R.Top + ry);
    for (int i = 0; i <= 360; ++i) {
      Canvas.Pen.Color = C.NextRainbowColor();
      const double a = i * kRadiansPerDegree;
      Canvas.LineTo(R.Left + rx + Round(std::cos(a) * rx), R.Top + ry + Round(std::sin(a) * ry));
    }
  }
  static void EllipseFilled(TPaintContext& C, TCanvas& Canvas, TRect R) {
    if (!C.Modes.Rainbow) {
      Canvas.Ellipse(R);
      return;
    }
    NormalizeRect(R);
    while (R.Left < R.Right && R.Top < R.Bottom) {
      Canvas.Brush.Color = C.NextRainbowColor();
      Canvas.Ellipse(R);
      R.Inflate(-kRainbowStep, -kRainbowStep);
    }
  }
};
