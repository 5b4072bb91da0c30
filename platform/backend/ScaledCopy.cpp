#include "platform/backend/ScaledCopy.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// One row of pixels, each written twice. Four pixels in, eight out per step where the vector
// unit is there: a plain loop storing one pixel at a time is several times slower.
void DoubleRow(const TPixel* from, int count, TPixel* to) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= count; i += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 2 * i), _mm_unpacklo_epi32(v, v));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 2 * i + 4), _mm_unpackhi_epi32(v, v));
  }
#endif
  for (; i < count; ++i) to[2 * i] = to[2 * i + 1] = from[i];
}

void WidenRow(const TPixel* from, int count, int scale, TPixel* to) {
  if (scale == 2) return DoubleRow(from, count, to);
  for (int i = 0; i < count; ++i) std::fill_n(to + static_cast<std::size_t>(i) * scale, scale, from[i]);
}

}  // namespace

void CopyScaled(const TBitmap& source, const TRect& rect, int scale, TPixel* destination, std::size_t stride) {
  const int width = rect.Width();
  const std::size_t rowBytes = static_cast<std::size_t>(width) * scale * sizeof(TPixel);
  for (int y = 0; y < rect.Height(); ++y) {
    TPixel* first = destination + static_cast<std::size_t>(y) * scale * stride;
    const TPixel* from = source.ScanLine(rect.Top + y) + rect.Left;
    if (scale == 1) {
      std::memcpy(first, from, rowBytes);
      continue;
    }
    WidenRow(from, width, scale, first);
    // The other rows of the blocks repeat the first, still in cache.
    for (int copy = 1; copy < scale; ++copy) std::memcpy(first + copy * stride, first, rowBytes);
  }
}
