#pragma once
// The curve mode of the pen: while the stroke is drawn freehand on the screen, the points where
// it changes direction are collected; at the release the drawing takes one smooth curve through
// them, which replaces the freehand preview on the screen.
#include <cstdint>
#include <span>
#include <vector>

#include "workspace/tools/PaintContext.h"

// A control point as the curve keeps it: 16-bit signed coordinates.
struct TSmallPoint {
  std::int16_t X = 0;
  std::int16_t Y = 0;
};

class TCurve {
 public:
  // Called at each move with the point the stroke reached at the move before: the first point
  // starts the curve; later ones become control points where the stroke turns.
  void AddCurvePoint(TPoint P);
  // Ends the curve at Last and draws it into the drawing with the pen's colour and width, then
  // shows the whole drawing; the curve is empty again afterwards.
  void FinishCurve(TPaintContext& C, TPoint Last, TColor Color);
  std::span<const TSmallPoint> Points() const { return FPoints; }

 private:
  std::vector<TSmallPoint> FPoints;
  TPoint FPrevPoint;
};
