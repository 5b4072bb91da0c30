// Lines: one-pixel lines by exact integer stepping, wide lines as the spans of a capsule, and
// Bezier chains flattened into such lines.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/CanvasRaster.h"

namespace {

// The pixels of a one-pixel line from a towards b, b itself left out. Step i along the major
// axis meets the minor axis at the rounded exact position (halves towards a), so the pixels
// can be computed for the clipped steps only.
void ThinLine(raster::TPainter& painter, TPoint a, TPoint b) {
  const int dx = std::abs(b.X - a.X), dy = std::abs(b.Y - a.Y);
  const int sx = b.X >= a.X ? 1 : -1, sy = b.Y >= a.Y ? 1 : -1;
  const bool xMajor = dx >= dy;
  const std::int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  if (major == 0) return;
  const TRect clip = painter.Clip();
  // Steps whose major coordinate lies inside the clip.
  const int start = xMajor ? a.X : a.Y, step = xMajor ? sx : sy;
  const int lo = xMajor ? clip.Left : clip.Top, hi = (xMajor ? clip.Right : clip.Bottom) - 1;
  std::int64_t first = step > 0 ? std::int64_t(lo) - start : std::int64_t(start) - hi;
  std::int64_t last = step > 0 ? std::int64_t(hi) - start : std::int64_t(start) - lo;
  first = std::max<std::int64_t>(first, 0);
  last = std::min<std::int64_t>(last, major - 1);
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t offset = (2 * i * minor + major - 1) / (2 * major);
    if (xMajor)
      painter.Pixel(static_cast<int>(a.X + sx * i), static_cast<int>(a.Y + sy * offset));
    else
      painter.Pixel(static_cast<int>(a.X + sx * offset), static_cast<int>(a.Y + sy * i));
  }
}

struct TInterval {
  double Lo = 1, Hi = 0;  // empty by default
  bool Empty() const { return Lo > Hi; }
  TInterval Cut(const TInterval& o) const { return {std::max(Lo, o.Lo), std::min(Hi, o.Hi)}; }
  TInterval Join(const TInterval& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(Lo, o.Lo), std::max(Hi, o.Hi)};
  }
};

constexpr double kHuge = 1e18;

// The x with lo <= k * (x - x0) + c <= hi.
TInterval LinearRange(double k, double x0, double c, double lo, double hi) {
  if (k == 0) return (c >= lo && c <= hi) ? TInterval{-kHuge, kHuge} : TInterval{};
  double a = (lo - c) / k + x0, b = (hi - c) / k + x0;
  if (a > b) std::swap(a, b);
  return {a, b};
}

// Where row y meets the capsule of points within r of segment ab.
class TCapsule {
 public:
  TCapsule(double ax, double ay, double bx, double by, double r)
      : FAx(ax), FAy(ay), FBx(bx), FBy(by), FR(r), FDx(bx - ax), FDy(by - ay), FLength(std::hypot(FDx, FDy)) {}

  double Top() const { return std::min(FAy, FBy) - FR; }
  double Bottom() const { return std::max(FAy, FBy) + FR; }

  TInterval Row(double y) const { return Disc(FAx, FAy, y).Join(Disc(FBx, FBy, y)).Join(Band(y)); }

 private:
  TInterval Disc(double cx, double cy, double y) const {
    const double h2 = FR * FR - (y - cy) * (y - cy);
    if (h2 < 0) return {};
    const double h = std::sqrt(h2);
    return {cx - h, cx + h};
  }
  // Points whose projection falls on the segment and whose distance from its line is at most r.
  TInterval Band(double y) const {
    if (FLength == 0) return {};
    const double ey = y - FAy;
    const double l2 = FLength * FLength;
    const TInterval along = LinearRange(FDx / l2, FAx, ey * FDy / l2, 0, 1);
    const TInterval across = LinearRange(FDy / FLength, FAx, -ey * FDx / FLength, -FR, FR);
    return along.Cut(across);
  }

  double FAx, FAy, FBx, FBy, FR, FDx, FDy, FLength;
};

// The rows of a wide line: from row Top on, the pixels [Lo, Hi) of each row (none where Lo >=
// Hi), before any clipping.
struct TWideLineRows {
  TPoint A, B;
  int Width = 0;
  int Top = 0;
  std::vector<std::pair<int, int>> Rows;
  bool Of(TPoint a, TPoint b, int width) const { return Width == width && A == a && B == b; }
};

// Lines whose rows are kept for the next canvas: a stroke is drawn with one pen into the drawing
// and onto the screen, and the second canvas takes the rows the first one worked out. Longer
// lines are rare (a line dragged across a huge screen) and go row by row within the clip.
constexpr double kMostKeptRows = 8192;

int RowEdge(double x) { return static_cast<int>(std::clamp(x, -1e9, 1e9)); }

// A wide line with round ends: every pixel whose centre lies within width / 2 of the segment,
// one span per row, so each pixel is written exactly once. Even widths are centred half a pixel
// up and left, which gives exactly `width` pixels across.
TCapsule WideLineCapsule(TPoint a, TPoint b, int width) {
  const double shift = width % 2 == 0 ? -0.5 : 0.0;
  return {a.X + shift, a.Y + shift, b.X + shift, b.Y + shift, width / 2.0};
}

// The span of row y, or nothing.
bool WideLineSpan(const TCapsule& capsule, int y, int& lo, int& hi) {
  const TInterval row = capsule.Row(y);
  if (row.Empty()) return false;
  lo = RowEdge(std::ceil(row.Lo));
  hi = RowEdge(std::floor(row.Hi)) + 1;
  return lo < hi;
}

const TWideLineRows* KeptWideLineRows(TPoint a, TPoint b, int width) {
  thread_local TWideLineRows kept;
  if (kept.Of(a, b, width)) return &kept;
  const TCapsule capsule = WideLineCapsule(a, b, width);
  if (capsule.Bottom() - capsule.Top() > kMostKeptRows) return nullptr;
  kept.A = a;
  kept.B = b;
  kept.Width = width;
  kept.Top = static_cast<int>(std::ceil(capsule.Top()));
  const int bottom = static_cast<int>(std::floor(capsule.Bottom()));
  kept.Rows.clear();
  for (int y = kept.Top; y <= bottom; ++y) {
    int lo = 0, hi = 0;
    kept.Rows.emplace_back(WideLineSpan(capsule, y, lo, hi) ? std::pair{lo, hi} : std::pair{0, 0});
  }
  return &kept;
}

void WideLine(raster::TPainter& painter, TPoint a, TPoint b, int width) {
  const TRect clip = painter.Clip();
  if (const TWideLineRows* kept = KeptWideLineRows(a, b, width)) {
    const int first = std::max(kept->Top, clip.Top);
    const int last = std::min(kept->Top + static_cast<int>(kept->Rows.size()), clip.Bottom);
    for (int y = first; y < last; ++y) {
      const auto [lo, hi] = kept->Rows[static_cast<std::size_t>(y - kept->Top)];
      if (lo < hi) painter.Span(y, lo, hi);
    }
    return;
  }
  const TCapsule capsule = WideLineCapsule(a, b, width);
  const int top = static_cast<int>(std::max(std::ceil(capsule.Top()), double(clip.Top)));
  const int bottom = static_cast<int>(std::min(std::floor(capsule.Bottom()), double(clip.Bottom - 1)));
  for (int y = top; y <= bottom; ++y) {
    int lo = 0, hi = 0;
    if (WideLineSpan(capsule, y, lo, hi)) painter.Span(y, lo, hi);
  }
}

void Segment(raster::TPainter& painter, const TPen& pen, TPoint a, TPoint b) {
  if (pen.Width <= 1)
    ThinLine(painter, a, b);
  else
    WideLine(painter, a, b, pen.Width);
}

TPoint BezierPoint(const TPoint* p, double t) {
  const double u = 1 - t;
  const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
  const double x = w0 * p[0].X + w1 * p[1].X + w2 * p[2].X + w3 * p[3].X;
  const double y = w0 * p[0].Y + w1 * p[1].Y + w2 * p[2].Y + w3 * p[3].Y;
  return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

double Distance(TPoint a, TPoint b) { return std::hypot(double(b.X - a.X), double(b.Y - a.Y)); }

// The curve as a polyline whose pieces are a few pixels long: fine enough that the chords stay
// within a fraction of a pixel of the curve at the program's sizes.
void FlattenCurve(const TPoint* p, std::vector<TPoint>& out) {
  const double length = Distance(p[0], p[1]) + Distance(p[1], p[2]) + Distance(p[2], p[3]);
  const int pieces = std::clamp(static_cast<int>(length / 3), 1, 4096);
  for (int i = 1; i <= pieces; ++i) {
    const TPoint q = i == pieces ? p[3] : BezierPoint(p, double(i) / pieces);
    if (!(q == out.back())) out.push_back(q);
  }
}

}  // namespace

void TCanvas::MoveTo(int x, int y) { PenPos = {x, y}; }

void TCanvas::LineTo(int x, int y) {
  const TPoint from = PenPos;
  PenPos = {x, y};
  if (Pen.Style == psClear) return;
  raster::TPainter painter(*this);
  painter.SetInk(Pen.Color, Pen.Mode);
  Segment(painter, Pen, from, PenPos);
  painter.Notify();
}

void TCanvas::PolyBezier(std::span<const TPoint> points) {
  if (points.size() < 4 || Pen.Style == psClear) return;
  std::vector<TPoint> path{points[0]};
  for (std::size_t i = 0; i + 3 < points.size(); i += 3) FlattenCurve(&points[i], path);
  raster::TPainter painter(*this);
  painter.SetInk(Pen.Color, Pen.Mode);
  for (std::size_t i = 0; i + 1 < path.size(); ++i) Segment(painter, Pen, path[i], path[i + 1]);
  painter.Notify();
}
