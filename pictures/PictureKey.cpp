#include "pictures/PictureKey.h"

#include <cstring>

#include "platform/graphics/Bitmap.h"

namespace {

constexpr std::uint64_t kColourBits = 0x00FFFFFF00FFFFFFull;  // two pixels' colours, alpha left out
constexpr std::uint32_t kWhite = 0x00FFFFFFu;
constexpr int kLanes = 4;

// Spreads every bit of a sum over the whole key.
std::uint64_t Avalanche(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}

}  // namespace

TPictureKey PictureKey(const TBitmap& picture) {
  // Running sums, and sums of the running sums folded by a shift, over 64-bit words (two pixels
  // each) in four interleaved lanes: additions, shifts and exclusive ors only, so a screen-sized
  // drawing takes about as long as reading it once. The first sums change with any single
  // changed pixel, the second ones with where changes lie, so moved or swapped strokes give
  // other keys; the size takes part too.
  std::uint64_t sums[kLanes] = {1, 2, 3, 4};
  std::uint64_t sumsOfSums[kLanes] = {};
  const std::size_t pixels = static_cast<std::size_t>(picture.Width()) * picture.Height();
  const auto* bytes = reinterpret_cast<const unsigned char*>(picture.Bits());
  const std::size_t words = pixels / 2;
  std::size_t i = 0;
  for (; i + kLanes <= words; i += kLanes) {
    std::uint64_t w[kLanes];
    std::memcpy(w, bytes + i * 8, sizeof w);
    for (int k = 0; k < kLanes; ++k) {
      sums[k] += w[k] & kColourBits;
      sumsOfSums[k] += sums[k] ^ (sums[k] >> 29);
    }
  }
  for (; i < words; ++i) {
    std::uint64_t w;
    std::memcpy(&w, bytes + i * 8, sizeof w);
    sums[0] += w & kColourBits;
    sumsOfSums[0] += sums[0] ^ (sums[0] >> 29);
  }
  if (pixels % 2) sums[1] += picture.Bits()[pixels - 1] & kWhite;
  std::uint64_t h =
      Avalanche(static_cast<std::uint64_t>(picture.Width()) << 32 | static_cast<std::uint32_t>(picture.Height()));
  for (int k = 0; k < kLanes; ++k) {
    h = Avalanche(h ^ sums[k]);
    h = Avalanche(h ^ sumsOfSums[k]);
  }
  return h;
}

bool IsBlankPicture(const TBitmap& picture) {
  // Checked a block at a time: the loop over a block has no early exit and runs at memory speed.
  constexpr std::size_t kBlock = 4096;
  const std::size_t pixels = static_cast<std::size_t>(picture.Width()) * picture.Height();
  const TPixel* p = picture.Bits();
  for (std::size_t start = 0; start < pixels; start += kBlock) {
    const std::size_t end = start + kBlock < pixels ? start + kBlock : pixels;
    TPixel all = kWhite;
    for (std::size_t i = start; i < end; ++i) all &= p[i];
    if ((all & kWhite) != kWhite) return false;
  }
  return true;
}
