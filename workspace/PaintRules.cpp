/*
 * Pure arithmetic on points and colours, with no state kept between calls. MultiPenStar goes
 * through polar form, so its copies are rounded back to whole pixels. The colour functions treat
 * red, green and blue separately.
 */
#include "workspace/PaintRules.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "platform/system/Rounding.h"

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

unsigned StepTowards(unsigned c, unsigned t) {
  if (c < t) return (c + 3) & 0xFF;
  if (c > t) return (c - 3) & 0xFF;
  return c;
}

int Distance(unsigned a, unsigned b) { return std::abs(static_cast<int>(a) - static_cast<int>(b)); }

constexpr int kLevels = 5;

// Component levels 0, 64, 128, 192 and 255.
unsigned Level(int n) { return n == kLevels - 1 ? 255u : static_cast<unsigned>(n * 64); }

}  // namespace

bool MultiPenStar(TPoint point, TPoint centre, std::array<TPoint, 8>& star) {
  const int dx = point.X - centre.X;
  const int dy = centre.Y - point.Y;  // y points up
  // Also guards the division by dx below.
  if (dx == 0) return false;
  const int radius = Round(std::sqrt(double(dx) * dx + double(dy) * dy));
  int angle = Round(std::atan(double(dy) / dx) / kRadiansPerDegree);
  // atan only covers the right half plane, so points left of the centre gain 180: dx -3, dy 4
  // gives -53, then 127 degrees.
  if (dx < 0)
    angle += 180;
  else if (dy < 0)
    angle += 360;
  for (int i = 0; i < 8; ++i) {
    const double a = (angle + 45 * i) * kRadiansPerDegree;
    star[i] = {centre.X + Round(std::cos(a) * radius), centre.Y - Round(std::sin(a) * radius)};
  }
  return true;
}

bool CurveTurns(TPoint Q, TPoint M, TPoint P) {
  // Single precision, as the curve collector has always compared them.
  const float f = M.Y == Q.Y ? 0.0f : float(M.X - Q.X) / float(M.Y - Q.Y);
  const float g = P.Y == M.Y ? 0.0f : float(P.X - M.X) / float(P.Y - M.Y);
  // The sign test catches slight bends: inverse slopes 0.2 and -0.1 differ by just 0.3, yet count
  // as a turn.
  return std::fabs(g - f) > 0.5f || g * f < 0.0f;
}

TColor RainbowStep(TColor colour, TColor target) {
  return RGB(StepTowards(GetRValue(colour), GetRValue(target)), StepTowards(GetGValue(colour), GetGValue(target)),
             StepTowards(GetBValue(colour), GetBValue(target)));
}

int ColourDistance(TColor a, TColor b) {
  return Distance(GetRValue(a), GetRValue(b)) + Distance(GetGValue(a), GetGValue(b)) +
         Distance(GetBValue(a), GetBValue(b));
}

TColor PaletteColor(int column, int row) {
  const int block = row / kLevels, step = row % kLevels;
  // Row 4 ends block 0 at red 255 and row 5 starts block 1 there, so only green changes, from 0 to
  // 64.
  const int red = block % 2 == 0 ? step : kLevels - 1 - step;
  return RGB(Level(red), Level(block), Level(column));
}

void NormalizeRect(TRect& R) {
  if (R.Right < R.Left) std::swap(R.Left, R.Right);
  if (R.Bottom < R.Top) std::swap(R.Top, R.Bottom);
}
