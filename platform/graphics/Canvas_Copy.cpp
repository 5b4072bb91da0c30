// Block copies between surfaces: 1:1 copies row by row, stretching with the nearest source
// pixel where the picture grows and the average of the covered source box where it shrinks.
// Pictures with alpha are blended over what lies under them.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/graphics/AxisSpans.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/CanvasRaster.h"

namespace {

// Pixels that may be read: Area in the coordinates of Bits, Stride pixels per row.
struct TSourceView {
  const TPixel* Bits = nullptr;
  int Stride = 0;
  TRect Area;
  const TPixel* Row(int y) const { return Bits + static_cast<std::size_t>(y) * Stride; }
};

TSourceView ViewOf(const TBitmap& bitmap, const TRect& area) { return {bitmap.Bits(), bitmap.Width(), area}; }

TPixel Blend(TPixel src, TPixel dst) {
  const std::uint32_t a = src >> 24;
  if (a == 255) return src;
  if (a == 0) return dst;
  TPixel out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t s = shift == 24 ? 255 : (src >> shift & 0xFF), d = dst >> shift & 0xFF;
    out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

void WriteRow(TPixel* dst, const TPixel* src, int count, bool blend) {
  if (!blend) {
    std::memmove(dst, src, static_cast<std::size_t>(count) * sizeof(TPixel));
    return;
  }
  for (int i = 0; i < count; ++i) dst[i] = Blend(src[i], dst[i]);
}

// Where the copy lands: surface, its clip, and whether pixels are blended.
struct TTarget {
  TBitmap& Surface;
  TRect Clip;
  bool BlendAlpha;
  TPixel* Row(int y) { return Surface.ScanLine(y); }
};

// dest and src the same size; both in surface coordinates. Returns the written area.
TRect CopyOneToOne(TTarget& target, const TRect& dest, const TSourceView& src, const TRect& srcRect) {
  const int dx = dest.Left - srcRect.Left, dy = dest.Top - srcRect.Top;
  const TRect visible = dest.Intersected(target.Clip).Intersected(src.Area.Offsetted(dx, dy));
  if (visible.IsEmpty()) return {};
  const int width = visible.Width();
  // Copying within one surface downwards must start at the bottom so no row is read after
  // it was overwritten.
  const bool bottomUp = src.Bits == target.Surface.Bits() && dy > 0;
  for (int i = 0; i < visible.Height(); ++i) {
    const int y = bottomUp ? visible.Bottom - 1 - i : visible.Top + i;
    WriteRow(target.Row(y) + visible.Left, src.Row(y - dy) + (visible.Left - dx), width, target.BlendAlpha);
  }
  return visible;
}

using TBox = TAxisSpan;

// The spans of destination indices [first, last) of an axis of destSize pixels over source
// [srcStart, srcStart + srcSize), cut to the readable source range [lo, hi).
std::vector<TBox> AxisBoxes(int first, int last, int destSize, int srcStart, int srcSize, int lo, int hi) {
  std::vector<TBox> boxes = AxisSpans(first, last, destSize, srcSize);
  for (TBox& box : boxes) box = {std::max(box.First + srcStart, lo), std::min(box.Last + srcStart, hi)};
  return boxes;
}

// Adds the per-channel sums of n pixels to acc[0..3] (channels in memory order).
void AddChannelSums(const TPixel* p, int n, std::uint32_t* acc) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  __m128i total = zero;
  while (n > 0) {
    // 16-bit lanes hold the sums of at most 256 pixels each, so 512 pixels per round.
    const int chunk = std::min(n, 512);
    __m128i sums = zero;
    int i = 0;
    for (; i + 4 <= chunk; i += 4) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      sums = _mm_add_epi16(sums, _mm_unpacklo_epi8(v, zero));
      sums = _mm_add_epi16(sums, _mm_unpackhi_epi8(v, zero));
    }
    for (; i < chunk; ++i)
      sums = _mm_add_epi16(sums, _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p[i])), zero));
    total = _mm_add_epi32(total, _mm_add_epi32(_mm_unpacklo_epi16(sums, zero), _mm_unpackhi_epi16(sums, zero)));
    p += chunk;
    n -= chunk;
  }
  __m128i* out = reinterpret_cast<__m128i*>(acc);
  _mm_storeu_si128(out, _mm_add_epi32(_mm_loadu_si128(out), total));
#else
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < 4; ++c) acc[c] += p[i] >> (8 * c) & 0xFF;
#endif
}

// One destination row of a stretched copy: the source boxes of the columns first..last of a
// destination row whose source rows are rowBox.
struct TStretchRow {
  const TSourceView& Source;
  const std::vector<TBox>& Columns;  // of the visible columns
  TBox Rows;
};

void NearestRow(const TStretchRow& r, TPixel* out) {
  const TPixel* src = r.Source.Row(r.Rows.First);
  for (std::size_t i = 0; i < r.Columns.size(); ++i) out[i] = src[r.Columns[i].First];
}

// Sums are 32-bit per channel, enough for boxes of up to 16 million source pixels.
void AveragedRow(const TStretchRow& r, std::vector<std::uint32_t>& sums, TPixel* out) {
  std::fill(sums.begin(), sums.end(), 0u);
  for (int sy = r.Rows.First; sy < r.Rows.Last; ++sy) {
    const TPixel* src = r.Source.Row(sy);
    for (std::size_t i = 0; i < r.Columns.size(); ++i)
      AddChannelSums(src + r.Columns[i].First, r.Columns[i].Last - r.Columns[i].First, &sums[4 * i]);
  }
  for (std::size_t i = 0; i < r.Columns.size(); ++i) {
    const std::uint32_t n =
        static_cast<std::uint32_t>(r.Columns[i].Last - r.Columns[i].First) * (r.Rows.Last - r.Rows.First);
    TPixel p = 0;
    for (int c = 0; c < 4; ++c) p |= ((sums[4 * i + c] + n / 2) / n) << (8 * c);
    out[i] = p;
  }
}

// Drops the unreadable boxes at both ends; boxes grow monotonically, so what is left is
// readable throughout. Returns how many were dropped at the front.
int TrimUnreadable(std::vector<TBox>& boxes) {
  while (!boxes.empty() && boxes.back().Empty()) boxes.pop_back();
  const auto firstReadable = std::find_if(boxes.begin(), boxes.end(), [](const TBox& b) { return !b.Empty(); });
  const int dropped = static_cast<int>(firstReadable - boxes.begin());
  boxes.erase(boxes.begin(), firstReadable);
  return dropped;
}

// A stretched copy, row by row through a buffer. Only the boxes of the visible part are made,
// whatever the size of the destination.
TRect CopyStretched(TTarget& target, const TRect& dest, const TSourceView& src, const TRect& srcRect) {
  const TRect clipped = dest.Intersected(target.Clip);
  if (clipped.IsEmpty()) return {};
  std::vector<TBox> columns = AxisBoxes(clipped.Left - dest.Left, clipped.Right - dest.Left, dest.Width(), srcRect.Left,
                                        srcRect.Width(), src.Area.Left, src.Area.Right);
  std::vector<TBox> rows = AxisBoxes(clipped.Top - dest.Top, clipped.Bottom - dest.Top, dest.Height(), srcRect.Top,
                                     srcRect.Height(), src.Area.Top, src.Area.Bottom);
  const int left = clipped.Left + TrimUnreadable(columns);
  const int top = clipped.Top + TrimUnreadable(rows);
  const TRect visible{left, top, left + static_cast<int>(columns.size()), top + static_cast<int>(rows.size())};
  if (visible.IsEmpty()) return {};

  const bool averaging = dest.Width() < srcRect.Width() || dest.Height() < srcRect.Height();
  std::vector<TPixel> line(visible.Width());
  std::vector<std::uint32_t> sums(averaging ? 4 * line.size() : 0);
  for (int y = visible.Top; y < visible.Bottom; ++y) {
    const TStretchRow row{src, columns, rows[y - visible.Top]};
    if (averaging)
      AveragedRow(row, sums, line.data());
    else
      NearestRow(row, line.data());
    WriteRow(target.Row(y) + visible.Left, line.data(), visible.Width(), target.BlendAlpha);
  }
  return visible;
}

// Copies srcRect (source surface coordinates) onto dest (canvas coordinates).
void Blit(TCanvas& canvas, const TRect& dest, TSourceView src, TRect srcRect, bool blend) {
  if (!canvas.Surface() || dest.IsEmpty() || srcRect.IsEmpty() || !src.Bits) return;
  TTarget target{*canvas.Surface(), raster::SurfaceClip(canvas), blend};
  const TRect destRect = dest.Offsetted(canvas.Origin().X, canvas.Origin().Y);
  TRect written;
  if (destRect.Width() == srcRect.Width() && destRect.Height() == srcRect.Height()) {
    written = CopyOneToOne(target, destRect, src, srcRect);
  } else {
    // Stretching within one surface reads from a private copy of the source.
    std::vector<TPixel> copy;
    if (src.Bits == target.Surface.Bits()) {
      const TRect area = srcRect.Intersected(src.Area);
      if (area.IsEmpty()) return;
      copy.resize(static_cast<std::size_t>(area.Width()) * area.Height());
      for (int y = area.Top; y < area.Bottom; ++y)
        std::copy_n(src.Row(y) + area.Left, area.Width(),
                    copy.data() + static_cast<std::size_t>(y - area.Top) * area.Width());
      src = {copy.data(), area.Width(), area.Offsetted(-area.Left, -area.Top)};
      srcRect.Offset(-area.Left, -area.Top);
    }
    written = CopyStretched(target, destRect, src, srcRect);
  }
  canvas.NoteChanged(written);
}

}  // namespace

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect) {
  if (!source.Surface()) return;
  const TPoint o = source.Origin();
  Blit(*this, dest, ViewOf(*source.Surface(), raster::SurfaceClip(source)), sourceRect.Offsetted(o.X, o.Y), false);
}

void TCanvas::Draw(int x, int y, const TBitmap& picture) {
  Blit(*this, Bounds(x, y, picture.Width(), picture.Height()), ViewOf(picture, picture.BoundsRect()),
       picture.BoundsRect(), picture.AlphaChannel);
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& picture) {
  Blit(*this, dest, ViewOf(picture, picture.BoundsRect()), picture.BoundsRect(), picture.AlphaChannel);
}
