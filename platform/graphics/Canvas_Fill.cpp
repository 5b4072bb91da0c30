// Flood fill: a 4-connected scanline fill. Each popped seed grows into the whole run of its
// row, which is filled at once; the rows above and below are then searched, within that run,
// for runs still to fill, and one seed per such run is pushed. Diagonal neighbours are never
// followed, so a fill does not leak through a line that touches itself only at corners.
#include <algorithm>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/graphics/Canvas.h"
#include "platform/graphics/CanvasRaster.h"

namespace {

constexpr TPixel kRgbMask = 0x00FFFFFFu;

// First x in [x, end) whose colour differs from (wanted = true) or equals (wanted = false)
// target; end when there is none.
template <bool wanted>
int Scan(const TPixel* row, int x, int end, TPixel target) {
#if defined(__SSE2__)
  const __m128i mask = _mm_set1_epi32(static_cast<int>(kRgbMask));
  const __m128i goal = _mm_set1_epi32(static_cast<int>(target));
  for (; x + 4 <= end; x += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const int same = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(v, mask), goal)));
    const int stop = wanted ? (~same & 0xF) : same;
    if (stop) return x + __builtin_ctz(static_cast<unsigned>(stop));
  }
#endif
  for (; x < end; ++x)
    if (((row[x] & kRgbMask) == target) != wanted) return x;
  return end;
}

// fsSurface: the pixels of exactly the target colour. Filled pixels take another colour, so
// they drop out by themselves.
class TSurfaceArea {
 public:
  TSurfaceArea(TBitmap& surface, TPixel target) : FSurface(surface), FTarget(target & kRgbMask) {}
  bool Inside(int x, int y) const { return (Row(y)[x] & kRgbMask) == FTarget; }
  int RunEnd(int y, int x, int end) const { return Scan<true>(Row(y), x, end, FTarget); }
  int NextInside(int y, int x, int end) const { return Scan<false>(Row(y), x, end, FTarget); }
  void Filled(int, int, int) {}

 private:
  const TPixel* Row(int y) const { return FSurface.ScanLine(y); }
  TBitmap& FSurface;
  TPixel FTarget;
};

// fsBorder: every pixel up to the border colour. Filled pixels may still differ from the
// border, so a mark per pixel of the clip rectangle records what is done.
class TBorderArea {
 public:
  TBorderArea(TBitmap& surface, TPixel border, const TRect& clip)
      : FSurface(surface), FBorder(border & kRgbMask), FClip(clip),
        FDone(static_cast<std::size_t>(clip.Width()) * clip.Height(), 0) {}
  bool Inside(int x, int y) const { return !Done(x, y) && (FSurface.ScanLine(y)[x] & kRgbMask) != FBorder; }
  int RunEnd(int y, int x, int end) const {
    while (x < end && Inside(x, y)) ++x;
    return x;
  }
  int NextInside(int y, int x, int end) const {
    while (x < end && !Inside(x, y)) ++x;
    return x;
  }
  void Filled(int y, int x1, int x2) { std::fill(&DoneAt(x1, y), &DoneAt(x1, y) + (x2 - x1), 1); }

 private:
  bool Done(int x, int y) const { return FDone[Index(x, y)] != 0; }
  unsigned char& DoneAt(int x, int y) { return FDone[Index(x, y)]; }
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y - FClip.Top) * FClip.Width() + (x - FClip.Left);
  }
  TBitmap& FSurface;
  TPixel FBorder;
  TRect FClip;
  std::vector<unsigned char> FDone;
};

struct TSeed {
  int X, Y;
};

// Fills the area of `area` around (x, y) within clip (surface coordinates) with `value`;
// returns the bounding rectangle of what was filled.
template <class TArea>
TRect ScanlineFill(TBitmap& surface, TArea& area, const TRect& clip, TPoint start, TPixel value) {
  TRect filled;
  std::vector<TSeed> seeds{{start.X, start.Y}};
  seeds.reserve(1024);
  auto pushRuns = [&](int y, int x1, int x2) {
    if (y < clip.Top || y >= clip.Bottom) return;
    for (int x = area.NextInside(y, x1, x2); x < x2; x = area.NextInside(y, x, x2)) {
      seeds.push_back({x, y});
      x = area.RunEnd(y, x, x2);
    }
  };
  while (!seeds.empty()) {
    const TSeed seed = seeds.back();
    seeds.pop_back();
    if (!area.Inside(seed.X, seed.Y)) continue;  // filled since it was pushed
    int left = seed.X;
    while (left > clip.Left && area.Inside(left - 1, seed.Y)) --left;
    const int right = area.RunEnd(seed.Y, seed.X, clip.Right);
    raster::FillPixels(surface.ScanLine(seed.Y) + left, right - left, value);
    area.Filled(seed.Y, left, right);
    filled = filled.United({left, seed.Y, right, seed.Y + 1});
    pushRuns(seed.Y - 1, left, right);
    pushRuns(seed.Y + 1, left, right);
  }
  return filled;
}

}  // namespace

void TCanvas::FloodFill(int x, int y, TColor color, TFillStyle style) {
  if (Brush.Style == bsClear || !FSurface) return;
  const TRect clip = raster::SurfaceClip(*this);
  const TPoint start{x + FOrigin.X, y + FOrigin.Y};
  if (!clip.Contains(start)) return;
  const TPixel value = raster::SurfacePixel(*FSurface, Brush.Color);
  const TPixel key = PixelFromRGB(ColorToRGB(color));
  TRect filled;
  if (style == fsSurface) {
    // Filling an area with its own colour changes nothing (and would never end).
    if ((key & kRgbMask) == (value & kRgbMask)) return;
    TSurfaceArea area(*FSurface, key);
    if (!area.Inside(start.X, start.Y)) return;
    filled = ScanlineFill(*FSurface, area, clip, start, value);
  } else {
    TBorderArea area(*FSurface, key, clip);
    filled = ScanlineFill(*FSurface, area, clip, start, value);
  }
  if (!filled.IsEmpty() && OnChange) OnChange(filled);
}
