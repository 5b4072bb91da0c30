#include "workspace/tools/Curve.h"

#include "workspace/PaintRules.h"

namespace {

TSmallPoint SmallPoint(TPoint p) { return {static_cast<std::int16_t>(p.X), static_cast<std::int16_t>(p.Y)}; }
TPoint FullPoint(TSmallPoint p) { return {p.X, p.Y}; }

}  // namespace

void TCurve::AddCurvePoint(TPoint P) {
  // The point of the previous move becomes a control point where the stroke changes direction.
  if (FPoints.empty()) {
    FPoints.push_back(SmallPoint(P));
  } else {
    const TPoint q = FullPoint(FPoints.back());
    const TPoint m = FPrevPoint;
    if (CurveTurns(q, m, P)) FPoints.push_back(SmallPoint(m));
  }
  FPrevPoint = P;
}

void TCurve::FinishCurve(TPaintContext& C, TPoint Last, TColor Color) {
  FPoints.push_back(SmallPoint(Last));
  // A Bezier chain is a start point and three points per curve.
  while ((static_cast<int>(FPoints.size()) - 4) % 3 != 0) FPoints.push_back(FPoints.back());
  std::vector<TPoint> points;
  points.reserve(FPoints.size());
  for (const TSmallPoint& p : FPoints) points.push_back(FullPoint(p));
  TCanvas& drawing = C.Drawing.Canvas();
  UsePen(drawing, Color, C.Width);
  drawing.PolyBezier(points);
  // The curve replaces the freehand preview on the screen.
  const TRect whole = C.Drawing.BoundsRect();
  C.Screen.CopyRect(whole, drawing, whole);
  FPoints.clear();
}
