/*
 * Converts one row between packed three-byte pixels and 32-bit pixels in two stages. Where the
 * build and the processor offer SSSE3, a vector loop does the front of the row and returns how
 * many pixels it finished; the scalar loop carries on from that index to the end. Otherwise the
 * count stays 0 and the scalar loop does the whole row. The scalar four-pixel steps rely on
 * little-endian byte order.
 */
#include "platform/graphics/BmpRows.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TD_BMP_ROWS_SSSE3 1
#endif

namespace {

constexpr TPixel kOpaque = 0xFF000000u;

// Four pixels (three words) a step, then single pixels.
void BgrToPixelsScalar(const unsigned char* src, TPixel* dst, int x, int width) {
  src += 3 * x;
  for (; x + 4 <= width; x += 4, src += 12) {
    std::uint32_t a, b, c;
    std::memcpy(&a, src, 4);
    std::memcpy(&b, src + 4, 4);
    std::memcpy(&c, src + 8, 4);
    // Word a holds B0 G0 R0 B1 from low byte to high; the stray B1 on top vanishes under the 0xFF
    // alpha, so no mask is needed.
    dst[x] = kOpaque | a;
    dst[x + 1] = kOpaque | a >> 24 | b << 8;
    dst[x + 2] = kOpaque | b >> 16 | c << 16;
    dst[x + 3] = kOpaque | c >> 8;
  }
  for (; x < width; ++x, src += 3) dst[x] = kOpaque | src[0] | src[1] << 8 | src[2] << 16;
}

void PixelsToBgrScalar(const TPixel* src, unsigned char* dst, int x, int width) {
  dst += 3 * x;
  for (; x + 4 <= width; x += 4, dst += 12) {
    // The shift by 24 keeps just the blue of the second pixel and pushes out its other bytes,
    // alpha included.
    const std::uint32_t a = (src[x] & 0xFFFFFF) | src[x + 1] << 24;
    const std::uint32_t b = (src[x + 1] >> 8 & 0xFFFF) | src[x + 2] << 16;
    const std::uint32_t c = (src[x + 2] >> 16 & 0xFF) | src[x + 3] << 8;
    std::memcpy(dst, &a, 4);
    std::memcpy(dst + 4, &b, 4);
    std::memcpy(dst + 8, &c, 4);
  }
  for (; x < width; ++x, dst += 3) {
    dst[0] = static_cast<unsigned char>(src[x]);
    dst[1] = static_cast<unsigned char>(src[x] >> 8);
    dst[2] = static_cast<unsigned char>(src[x] >> 16);
  }
}

#ifdef TD_BMP_ROWS_SSSE3
// One byte shuffle turns 12 bytes into four pixels and back, about twice the scalar speed. Each
// step moves 16 bytes for 12 useful ones, so it stops while 6 pixels remain: the 4 extra bytes
// then still belong to this row.
[[gnu::target("ssse3")]] int BgrToPixelsSsse3(const unsigned char* src, TPixel* dst, int width) {
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
  int x = 0;
  // With width 10 the steps start at 0 and 4, and 8 is returned, leaving two pixels to the scalar
  // loop; below 6 the result is 0.
  for (; x + 6 <= width; x += 4, src += 12) {
    const __m128i bgr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_or_si128(_mm_shuffle_epi8(bgr, spread), opaque));
  }
  return x;
}

[[gnu::target("ssse3")]] int PixelsToBgrSsse3(const TPixel* src, unsigned char* dst, int width) {
  // The -1 entries store four zero bytes past the 12 useful ones; at least two pixels are still to
  // come, and they overwrite these.
  const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  int x = 0;
  for (; x + 6 <= width; x += 4, dst += 12) {
    const __m128i argb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_shuffle_epi8(argb, pack));
  }
  return x;
}

// Must be asked before calling the SSSE3 functions, which are compiled for that instruction set
// whatever the build's baseline. The answer is kept after the first call.
bool HasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
#endif

}  // namespace

void BgrRowToPixels(const unsigned char* src, TPixel* dst, int width) {
  int done = 0;
#ifdef TD_BMP_ROWS_SSSE3
  if (HasSsse3()) done = BgrToPixelsSsse3(src, dst, width);
#endif
  BgrToPixelsScalar(src, dst, done, width);
}

void PixelsToBgrRow(const TPixel* src, unsigned char* dst, int width) {
  int done = 0;
#ifdef TD_BMP_ROWS_SSSE3
  if (HasSsse3()) done = PixelsToBgrSsse3(src, dst, width);
#endif
  PixelsToBgrScalar(src, dst, done, width);
}
