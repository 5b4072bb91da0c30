/*
 * Carries a drag from press to release in two phases that share the press point. The band phase
 * draws on the screen alone, and its pen must stay in XOR until the last band is erased. The
 * commit phase then sets pen and brush anew for both canvases and hands each rectangle to the
 * subclass's Shape.
 */
#include "workspace/tools/ShapeTool.h"

#include <cmath>

#include "platform/system/Rounding.h"
#include "workspace/PaintRules.h"

namespace {

constexpr int kFilledBandWidth = 2;

}  // namespace

// ---- the rubber band: XOR on the screen ----

void TShapeTool::StartRubberBand(TPaintContext& C, TPoint P) {
  FStart = P;
  FShapeRect = {P.X, P.Y, P.X, P.Y};
  C.Screen.Brush.Style = bsClear;
  C.Screen.Pen = TPen{.Color = clWhite, .Width = FFilled ? kFilledBandWidth : C.Width, .Mode = pmXor};
  // Every band drawn is erased exactly once, even the first, a single point that a wide pen shows.
  DrawRubberBand(C);
}

void TShapeTool::MoveRubberBand(TPaintContext& C, TPoint P) {
  // Must run before FShapeRect changes, since only the old rectangle erases the old band.
  DrawRubberBand(C);
  FShapeRect = {FStart.X, FStart.Y, P.X, P.Y};
  DrawRubberBand(C);
}

void TShapeTool::EndRubberBand(TPaintContext& C) {
  DrawRubberBand(C);
  C.Screen.Pen.Mode = pmCopy;
}

// ---- committing the shape ----

void TShapeTool::CommitShape(TPaintContext& C, TPoint P) {
  // Corners stay in drag order, so dragging left or up gives Right < Left or Bottom < Top.
  const TRect r{FStart.X, FStart.Y, P.X, P.Y};
  if (FFilled)
    CommitFilled(C, r);
  else
    CommitOutline(C, r);
}

void TShapeTool::CommitOutline(TPaintContext& C, const TRect& R) const {
  C.DrawOnBoth([&](TCanvas& canvas) {
    UsePen(canvas, C.Color, C.Width);
    UseBrush(canvas, C.Color, bsClear);
    MultiPenShape(C, canvas, R);
  });
}

void TShapeTool::CommitFilled(TPaintContext& C, const TRect& R) const {
  C.DrawOnBoth([&](TCanvas& canvas) {
    canvas.Pen = TPen{.Color = C.Color, .Width = C.Width, .Style = psClear};
    UseBrush(canvas, C.Color);
    MultiPenShape(C, canvas, R);
  });
}

void TShapeTool::MultiPenShape(TPaintContext& C, TCanvas& Canvas, TRect R) const {
  if (!C.Modes.MultiPen) {
    Shape(C, Canvas, R);
    return;
  }
  // Sorted corners keep the half sizes below from going negative.
  NormalizeRect(R);
  const int hw = (R.Right - R.Left) / 2, hh = (R.Bottom - R.Top) / 2;
  std::array<TPoint, 8> star;
  if (!C.MultiPenPoints({R.Left + hw, R.Top + hh}, star)) return;
  for (const TPoint& p : star) Shape(C, Canvas, {p.X - hw, p.Y - hh, p.X + hw, p.Y + hh});
}

void TShapeTool::StepLine(TPaintContext& C, TCanvas& Canvas, TPoint From, TPoint To) {
  const int dx = To.X - From.X, dy = To.Y - From.Y;
  // For dx 30 and dy 40 the length is 50, so n is 25 and each step moves (1.2, 1.6).
  const int n = Round(std::sqrt(double(dx) * dx + double(dy) * dy) / 2);
  // Also guards the divisions below against zero.
  if (n == 0) return;
  const float sx = float(dx) / float(n), sy = float(dy) / float(n);
  Canvas.MoveTo(From.X, From.Y);
  for (int i = 0; i <= n; ++i) {
    if (C.Modes.Rainbow) Canvas.Pen.Color = C.NextRainbowColor();
    Canvas.LineTo(From.X + Round(float(i) * sx), From.Y + Round(float(i) * sy));
  }
}
