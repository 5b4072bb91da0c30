#include "pictures/PictureKey.h"

#include <cstring>

#include "platform/graphics/Bitmap.h"

namespace {

constexpr std::uint64_t kColourBits = 0x00FFFFFF00FFFFFFull;  // two pixels' colours, alpha left out
constexpr std::uint32_t kWhite = 0x00FFFFFFu;

// Mixes one 64-bit word into a lane; the multiply spreads every bit over the whole lane.
std::uint64_t Mix(std::uint64_t lane, std::uint64_t word) {
  lane ^= word;
  lane *= 0x9E3779B97F4A7C15ull;
  return lane ^ (lane >> 29);
}

std::uint64_t Finish(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}

}  // namespace

TPictureKey PictureKey(const TBitmap& picture) {
  // Four independent lanes keep the multiplier busy; a screen-sized drawing takes about as long
  // as reading it once.
  std::uint64_t lanes[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
  lanes[0] =
      Mix(lanes[0], static_cast<std::uint64_t>(picture.Width()) << 32 | static_cast<std::uint32_t>(picture.Height()));
  const std::size_t pixels = static_cast<std::size_t>(picture.Width()) * picture.Height();
  const auto* bytes = reinterpret_cast<const unsigned char*>(picture.Bits());
  const std::size_t words = pixels / 2;
  std::size_t i = 0;
  for (; i + 4 <= words; i += 4) {
    std::uint64_t w[4];
    std::memcpy(w, bytes + i * 8, sizeof w);
    for (int k = 0; k < 4; ++k) lanes[k] = Mix(lanes[k], w[k] & kColourBits);
  }
  for (; i < words; ++i) {
    std::uint64_t w;
    std::memcpy(&w, bytes + i * 8, sizeof w);
    lanes[i % 4] = Mix(lanes[i % 4], w & kColourBits);
  }
  if (pixels % 2) lanes[3] = Mix(lanes[3], picture.Bits()[pixels - 1] & kWhite);
  std::uint64_t h = 0;
  for (const std::uint64_t lane : lanes) h = Mix(h, Finish(lane));
  return Finish(h);
}

bool IsBlankPicture(const TBitmap& picture) {
  const std::size_t pixels = static_cast<std::size_t>(picture.Width()) * picture.Height();
  const TPixel* p = picture.Bits();
  for (std::size_t i = 0; i < pixels; ++i)
    if ((p[i] & kWhite) != kWhite) return false;
  return true;
}
