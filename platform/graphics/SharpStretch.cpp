/*
 * Walks the visible target pixels and looks up for each the box of source pixels given by one
 * column span and one row span. The spans are worked out once per axis before the loops, so the
 * row loop only indexes them. A box of a single pixel is copied directly; a larger one goes
 * through DarkestOf.
 */
#include "platform/graphics/SharpStretch.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/graphics/AxisSpans.h"

namespace {

// Without an alpha channel the top byte is ignored, so 0x00RRGGBB is drawn too; with one, 0x80 is
// drawn and 0x7F skipped.
bool Opaque(TPixel p, bool alpha) { return !alpha || (p >> 24) >= 0x80; }

// Weighted brightness; the smallest is the darkest.
std::uint32_t Brightness(TPixel p) { return 299 * (p >> 16 & 0xFF) + 587 * (p >> 8 & 0xFF) + 114 * (p & 0xFF); }

// The darkest opaque pixel of the box; false when the box holds none.
bool DarkestOf(const TBitmap& picture, const TAxisSpan& columns, const TAxisSpan& rows, bool alpha, TPixel& out) {
  bool found = false;
  std::uint32_t best = 0;
  for (int y = rows.First; y < rows.Last; ++y) {
    const TPixel* row = picture.ScanLine(y);
    for (int x = columns.First; x < columns.Last; ++x) {
      const TPixel p = row[x];
      if (!Opaque(p, alpha)) continue;
      const std::uint32_t b = Brightness(p);
      // found is needed because best starts at 0, which no brightness is below. Of equally dark
      // pixels the first in row order stays.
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
  // Positions count from dest's edge, not the target's, so clipping leaves the scale unchanged: a
  // dest from -10 to 90, visible from 0, asks for positions 10 to 100 of 100.
  const std::vector<TAxisSpan> columns =
      AxisSpans(visible.Left - dest.Left, visible.Right - dest.Left, dest.Width(), picture.Width());
  const std::vector<TAxisSpan> rows =
      AxisSpans(visible.Top - dest.Top, visible.Bottom - dest.Top, dest.Height(), picture.Height());
  const bool alpha = picture.AlphaChannel;
  for (int y = visible.Top; y < visible.Bottom; ++y) {
    const TAxisSpan& rowSpan = rows[static_cast<std::size_t>(y - visible.Top)];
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
