#pragma once
// Shared by the benchmark programs: a pen path that keeps reaching memory not touched lately.
#include "platform/graphics/Geometry.h"

// Moves of 20 pixels to and fro across the drawing, each pass 190 rows lower than the last.
class TPenPath {
 public:
  TPenPath(int width, int height) : FWidth(width), FHeight(height) {}
  TPoint Next() {
    FX += FStep;
    if (FX < kMargin || FX > FWidth - kMargin) {
      FStep = -FStep;
      FX += FStep;
      FY += 190;
      if (FY > FHeight - kMargin) FY = kMargin;
    }
    return {FX, FY};
  }
  TPoint Current() const { return {FX, FY}; }

 private:
  static constexpr int kMargin = 200;
  int FWidth, FHeight;
  int FX = kMargin, FY = kMargin, FStep = 20;
};
