// Flood fill: a 4-connected scanline fill. Each popped run grows to its whole extent in its row
// and is filled at once; the next row onwards is then searched, within that run, for runs still
// to fill, and so is the row it came from where the new run reaches past its parent. Every row
// part is thus read about once. Diagonal neighbours are never followed, so a fill does not leak
// through a line that touches itself only at corners.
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
      : FSurface(surface),
        FBorder(border & kRgbMask),
        FClip(clip),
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

// A run of pixels still to fill, found while scanning from the filled run [ParentLeft,
// ParentRight) of the row Y - Dir. The run may extend beyond its ends.
struct TPendingRun {
  int Y, Left, Right;
  int Dir, ParentLeft, ParentRight;
};

// Each run leads to the next row onwards, a jump of a whole row in memory that the hardware
// does not foresee; asking early for the two rows onwards of a queued run hides most of the
// wait when it is taken up.
void PrefetchOnwards(const TBitmap& surface, const TRect& clip, int y, int dir, int left, int right) {
  constexpr int kPixelsPerLine = 64 / sizeof(TPixel);
  for (int ahead = y + dir; ahead != y + 3 * dir; ahead += dir) {
    if (ahead < clip.Top || ahead >= clip.Bottom) return;
    const TPixel* row = surface.ScanLine(ahead);
    for (int x = left; x < right; x += kPixelsPerLine) __builtin_prefetch(row + x);
  }
}

// Fills the area of `area` around `start` within clip (surface coordinates) with `value`;
// returns the bounding rectangle of what was filled.
template <class TArea>
TRect ScanlineFill(TBitmap& surface, TArea& area, const TRect& clip, TPoint start, TPixel value) {
  TRect filled;
  std::vector<TPendingRun> pending{{start.Y, start.X, start.X + 1, 1, start.X, start.X}};
  pending.reserve(1024);
  // Queues the runs of row y within [x1, x2), to be grown from a filled run [left, right).
  auto queueRuns = [&](int y, int x1, int x2, int dir, int left, int right) {
    if (y < clip.Top || y >= clip.Bottom) return;
    for (int x = area.NextInside(y, x1, x2); x < x2; x = area.NextInside(y, x, x2)) {
      const int end = area.RunEnd(y, x, x2);
      pending.push_back({y, x, end, dir, left, right});
      PrefetchOnwards(surface, clip, y, dir, x, end);
      x = end;
    }
  };
  while (!pending.empty()) {
    const TPendingRun run = pending.back();
    pending.pop_back();
    // Runs are filled whole, so a run filled since it was queued is filled throughout.
    if (!area.Inside(run.Left, run.Y)) continue;
    int left = run.Left;
    while (left > clip.Left && area.Inside(left - 1, run.Y)) --left;
    const int right = area.RunEnd(run.Y, run.Right, clip.Right);
    raster::FillPixels(surface.ScanLine(run.Y) + left, right - left, value);
    area.Filled(run.Y, left, right);
    filled = filled.United({left, run.Y, right, run.Y + 1});
    // Onwards, the whole run; backwards, only where it reaches past the run it came from.
    queueRuns(run.Y + run.Dir, left, right, run.Dir, left, right);
    queueRuns(run.Y - run.Dir, left, std::min(run.ParentLeft, right), -run.Dir, left, right);
    queueRuns(run.Y - run.Dir, std::max(run.ParentRight, left), right, -run.Dir, left, right);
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
  NoteChanged(filled);
}
