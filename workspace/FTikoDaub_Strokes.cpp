// Freehand drawing primitives: the pen and eraser segment, the spray burst, the two rainbow
// colour sources, the eight-fold multi-pen star and the curve mode of the pen.
#include <cmath>

#include "platform/graphics/Bitmap.h"
#include "platform/system/Random.h"
#include "platform/system/ScopeGuard.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "workspace/FTikoDaub.h"
#include "workspace/PaintRules.h"

namespace {

TSmallPoint SmallPoint(TPoint p) { return {static_cast<std::int16_t>(p.X), static_cast<std::int16_t>(p.Y)}; }
TPoint FullPoint(TSmallPoint p) { return {p.X, p.Y}; }

// The eight copies of a multi-pen stroke are thinner than the chosen width.
constexpr int MultiPenCopyWidth(int width) { return width * 2 / 3; }

}  // namespace

TColor TFormTikoDaub::RandomColor() {
  // Components stay below 255; blue is drawn first, then green, then red.
  const TColor blue = Random(255);
  const TColor green = Random(255);
  const TColor red = Random(255);
  return blue * 65536 + green * 256 + red;
}

TColor TFormTikoDaub::NextRainbowColor() {
  // A left-button gesture jumps to an unrelated colour at every call.
  if (!FGesture.RightButton) return RandomColor();
  // A right-button gesture walks smoothly towards a target and picks a new one on arrival.
  RainbowColor = RainbowStep(RainbowColor, RainbowTarget);
  if (ColourDistance(RainbowTarget, RainbowColor) < 10) RainbowTarget = RandomColor();
  return RainbowColor;
}

bool TFormTikoDaub::MultiPenPoints(TPoint P, std::array<TPoint, 8>& Points) const {
  return MultiPenStar(P, {FPaintBox->Width() / 2, FPaintBox->Height() / 2}, Points);
}

void TFormTikoDaub::StrokeSegment(TCanvas& Canvas, int X, int Y) {
  if (!MultiPenOn()) {
    Canvas.MoveTo(FGesture.LastPoint.X, FGesture.LastPoint.Y);
    Canvas.LineTo(X, Y);
    return;
  }
  // Eight thinner copies, each from the turned last point to the turned new point.
  Canvas.Pen.Width = MultiPenCopyWidth(PenWidth());
  const TScopeGuard restore([&] { Canvas.Pen.Width = PenWidth(); });
  std::array<TPoint, 8> from, to;
  if (!MultiPenPoints(FGesture.LastPoint, from) || !MultiPenPoints({X, Y}, to)) return;
  for (int i = 0; i < 8; ++i) {
    Canvas.MoveTo(from[i].X, from[i].Y);
    Canvas.LineTo(to[i].X, to[i].Y);
  }
}

void TFormTikoDaub::SprayDots(int X, int Y, int Width) {
  const TColor color = RainbowOn() ? NextRainbowColor() : FPaintBox->Canvas().Pen.Color;
  const int w = Width;
  const int d = w / 2;
  // The dots go into the drawing one pixel at a time; the screen then takes the burst's area
  // from the drawing in one copy, which is the same pixels at a fraction of the cost of setting
  // each of them a second time and presenting each on its own.
  const TRect burst = DrawTracked([&](TCanvas& drawing) {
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
  ShowArea(burst);
}

void TFormTikoDaub::SprayStroke(int X, int Y) {
  if (!MultiPenOn()) {
    SprayDots(X, Y, PenWidth());
    return;
  }
  std::array<TPoint, 8> star;
  if (MultiPenPoints({X, Y}, star))
    for (const TPoint& p : star) SprayDots(p.X, p.Y, MultiPenCopyWidth(PenWidth()));
}

void TFormTikoDaub::AddCurvePoint() {
  // The point of the previous move becomes a control point where the stroke changes direction.
  const TPoint p = FGesture.LastPoint;
  if (FGesture.CurvePoints.empty()) {
    FGesture.CurvePoints.push_back(SmallPoint(p));
  } else {
    const TPoint q = FullPoint(FGesture.CurvePoints.back());
    const TPoint m = FGesture.CurvePrevPoint;
    if (CurveTurns(q, m, p)) FGesture.CurvePoints.push_back(SmallPoint(m));
  }
  FGesture.CurvePrevPoint = p;
}

bool TFormTikoDaub::CurveTurns(TPoint Q, TPoint M, TPoint P) { return ::CurveTurns(Q, M, P); }

void TFormTikoDaub::FinishCurve() {
  FGesture.CurvePoints.push_back(SmallPoint(FGesture.LastPoint));
  // A Bezier chain is a start point and three points per curve.
  while ((static_cast<int>(FGesture.CurvePoints.size()) - 4) % 3 != 0)
    FGesture.CurvePoints.push_back(FGesture.CurvePoints.back());
  std::vector<TPoint> points;
  points.reserve(FGesture.CurvePoints.size());
  for (const TSmallPoint& p : FGesture.CurvePoints) points.push_back(FullPoint(p));
  FDrawBitmap->Canvas().PolyBezier(points);
  // The curve replaces the freehand preview on the screen.
  const TRect whole = FDrawBitmap->BoundsRect();
  FPaintBox->Canvas().CopyRect(whole, FDrawBitmap->Canvas(), whole);
  FGesture.CurvePoints.clear();
}
