#include "platform/graphics/SharpStretch.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The source range [First, Last) that one target pixel takes along an axis.
struct TSpan {
  int First = 0, Last = 0;
};

// For target indices [first, last) of an axis of destSize pixels over srcSize source pixels: the
// nearest source pixel when growing (each source pixel lands at least once, neighbours stay
// neighbours), the covered run when shrinking (the runs tile the source without gaps).
std::vector<TSpan> AxisSpans(int first, int last, int destSize, int srcSize) {
  std::vector<TSpan> spans;
  spans.reserve(static_cast<std::size_t>(std::max(last - first, 0)));
  const std::int64_t d = destSize, s = srcSize;
  for (std::int64_t i = first; i < last; ++i) {
    if (d >= s) {
      const int nearest = static_cast<int>((2 * i + 1) * s / (2 * d));
      spans.push_back({nearest, nearest + 1});
    } else {
      spans.push_back({static_cast<int>(i * s / d), static_cast<int>((i + 1) * s / d)});
    }
  }
  return spans;
}

bool Opaque(TPixel p, bool alpha) { return !alpha || (p >> 24) >= 0x80; }

// Weighted brightness; the smallest is the darkest.
std::uint32_t Brightness(TPixel p) { return 299 * (p >> 16 & 0xFF) + 587 * (p >> 8 & 0xFF) + 114 * (p & 0xFF); }

// The darkest opaque pixel of the box; false when the box holds none.
bool DarkestOf(const TBitmap& picture, const TSpan& columns, const TSpan& rows, bool alpha, TPixel& out) {
  bool found = false;
  std::uint32_t best = 0;
  for (int y = rows.First; y < rows.Last; ++y) {
    const TPixel* row = picture.ScanLine(y);
    for (int x = columns.First; x < columns.Last; ++x) {
      const TPixel p = row[x];
      if (!Opaque(p, alpha)) continue;
      const std::uint32_t b = Brightness(p);
      if (!found || b < best) {
        found = true;
        best = b;
        out = p;
      }
    }
  }
  return found;
}

}  // namespace

void SharpStretchDraw(TBitmap& target, const TRect& dest, const TBitmap& picture) {
  if (dest.IsEmpty() || picture.Empty()) return;
  const TRect visible = dest.Intersected(target.BoundsRect());
  if (visible.IsEmpty()) return;
  const std::vector<TSpan> columns =
      AxisSpans(visible.Left - dest.Left, visible.Right - dest.Left, dest.Width(), picture.Width());
  const std::vector<TSpan> rows = AxisSpans(visible.Top - dest.Top, visible.Bottom - dest.Top, dest.Height(), picture.Height());
  const bool alpha = picture.AlphaChannel;
  for (int y = visible.Top; y < visible.Bottom; ++y) {
    const TSpan& rowSpan = rows[static_cast<std::size_t>(y - visible.Top)];
    TPixel* out = target.ScanLine(y) + visible.Left;
    const bool singleRow = rowSpan.Last - rowSpan.First == 1;
    const TPixel* source = picture.ScanLine(rowSpan.First);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      TPixel p = 0;
      if (singleRow && columns[i].Last - columns[i].First == 1) {
        p = source[columns[i].First];
        if (!Opaque(p, alpha)) continue;
      } else if (!DarkestOf(picture, columns[i], rowSpan, alpha, p)) {
        continue;
      }
      out[i] = p | 0xFF000000u;
    }
  }
}
