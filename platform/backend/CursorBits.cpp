/*
 * Builds both bit planes by walking the enlarged square and looking up, for each pixel, the
 * picture pixel whose block it falls in.
 */
#include "platform/backend/CursorBits.h"

#include <algorithm>

TCursorBits CursorBits(const TCursorImage& image, int scale) {
  scale = std::max(scale, 1);
  TCursorBits bits;
  bits.Size = 32 * scale;
  const int rowBytes = bits.Size / 8;
  bits.Data.assign(static_cast<std::size_t>(rowBytes) * bits.Size, 0);
  bits.Mask.assign(bits.Data.size(), 0);
  for (int y = 0; y < bits.Size; ++y)
    for (int x = 0; x < bits.Size; ++x) {
      const std::uint8_t p = image.Pixels[(y / scale) * 32 + x / scale];
      const std::size_t at = static_cast<std::size_t>(y) * rowBytes + x / 8;
      const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
      if (p != TCursorImage::Transparent) bits.Mask[at] |= bit;
      if (p == TCursorImage::Black) bits.Data[at] |= bit;
    }
  // Clamping first keeps the spot inside the square: at scale 3, 5 becomes 16, and 40 counts as 31
  // and becomes 94 of 96.
  bits.HotX = std::clamp(image.HotX, 0, 31) * scale + scale / 2;
  bits.HotY = std::clamp(image.HotY, 0, 31) * scale + scale / 2;
  return bits;
}
