// Black-and-white BMP files scaled straight from their bits: the same pixels as decoding them
// whole and scaling with CopyRect, whatever the sizes, row order and colour table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/Canvas.h"

namespace {

void Put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8 & 0xFF);
}
void Put32(std::string& s, std::uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// A 1-bit BMP of width x height with pseudo-random bits, rows stored bottom-up unless topDown,
// and a colour table of the given colours (one or two).
std::string OneBitBmp(int width, int height, bool topDown, const std::vector<TColor>& colours, unsigned seed) {
  const std::uint32_t stride = (width + 31) / 32 * 4;
  const std::uint32_t offset = 14 + 40 + 4 * static_cast<std::uint32_t>(colours.size());
  std::string s = "BM";
  Put32(s, offset + stride * height);
  Put32(s, 0);
  Put32(s, offset);
  Put32(s, 40);
  Put32(s, width);
  Put32(s, topDown ? static_cast<std::uint32_t>(-height) : height);
  Put16(s, 1);
  Put16(s, 1);
  for (int i = 0; i < 6; ++i) Put32(s, i == 4 ? static_cast<std::uint32_t>(colours.size()) : 0);
  for (TColor c : colours) Put32(s, (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF));
  std::uint32_t state = seed;
  for (std::uint32_t i = 0; i < stride * height; ++i) {
    state = state * 1103515245u + 12345u;
    // Runs of set and clear bits, as in line drawings, with some noise.
    s += static_cast<char>((state >> 16) % 5 == 0 ? state >> 8 : ((state >> 20) & 1 ? 0xFF : 0x00));
  }
  return s;
}

std::span<const unsigned char> Bytes(const std::string& s) {
  return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}

struct TScaledCase {
  int width, height;
  TRect dest;
  bool topDown;
  std::vector<TColor> colours;
  bool allSet = false;  // every bit set, as in the white of a colouring page
};

TEST(BmpScaled, GivesThePixelsOfDecodingAndCopyRect) {
  const TScaledCase cases[] = {
      {1600, 1120, {0, 14, 96, 81}, false, {clBlack, clWhite}},  // a colouring page in its cell
      {1600, 1120, {0, 14, 96, 81}, true, {clWhite, clBlack}},
      {333, 777, {30, 0, 71, 96}, false, {RGB(200, 10, 30), RGB(5, 250, 100)}},
      {203, 3000, {0, 20, 96, 60}, true, {clBlack, clWhite}},         // 75 rows a pixel
      {203, 3000, {0, 20, 96, 60}, false, {clBlack, clWhite}, true},  // more set bits than a byte counts
      {50, 40, {3, 5, 93, 77}, false, {clBlack, clWhite}},            // grows along both axes
      {200, 20, {0, 30, 96, 70}, true, {clBlack, clWhite}},           // shrinks across, grows down
      {37, 1, {0, 0, 96, 96}, false, {clBlack}},                      // index 1 past the table: black
      {8, 8, {0, 0, 8, 8}, false, {clBlack, clWhite}},                // one to one
  };
  for (const TScaledCase& c : cases) {
    std::string file = OneBitBmp(c.width, c.height, c.topDown, c.colours, c.width * 7 + c.height);
    if (c.allSet)
      std::fill(file.begin() + 14 + 40 + 4 * static_cast<std::ptrdiff_t>(c.colours.size()), file.end(), '\xFF');
    TBitmap decoded;
    DecodeBmp(Bytes(file), decoded);
    TBitmap expected(96, 96), scaled(96, 96);
    expected.Canvas().CopyRect(c.dest, decoded.Canvas(), decoded.BoundsRect());
    int placedWidth = 0, placedHeight = 0;
    ASSERT_TRUE(DrawOneBitBmpScaled(Bytes(file), scaled, [&](int w, int h) {
      placedWidth = w;
      placedHeight = h;
      return c.dest;
    }));
    EXPECT_EQ(placedWidth, c.width);
    EXPECT_EQ(placedHeight, c.height);
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 96; ++x)
        ASSERT_EQ(scaled.ScanLine(y)[x], expected.ScanLine(y)[x])
            << c.width << " x " << c.height << " at " << x << ", " << y;
  }
}

TEST(BmpScaled, LeavesOtherFilesAndPlacesToTheDecoder) {
  const std::string page = OneBitBmp(64, 32, false, {clBlack, clWhite}, 1);
  std::string truncated = page.substr(0, page.size() - 20);
  std::string fourBit = page;
  fourBit[28] = 4;
  const auto inside = [](int, int) { return TRect{0, 0, 10, 10}; };
  TBitmap bitmap(20, 20);
  const std::vector<TPixel> blank(bitmap.Bits(), bitmap.Bits() + 400);
  EXPECT_FALSE(DrawOneBitBmpScaled(Bytes(truncated), bitmap, inside));
  EXPECT_FALSE(DrawOneBitBmpScaled(Bytes(fourBit), bitmap, inside));
  EXPECT_FALSE(DrawOneBitBmpScaled(Bytes("BM"), bitmap, inside));
  EXPECT_FALSE(DrawOneBitBmpScaled(Bytes(page), bitmap, [](int, int) { return TRect{10, 10, 30, 20}; }));
  EXPECT_FALSE(DrawOneBitBmpScaled(Bytes(page), bitmap, [](int, int) { return TRect{5, 5, 5, 9}; }));
  EXPECT_EQ(std::vector<TPixel>(bitmap.Bits(), bitmap.Bits() + 400), blank);
  EXPECT_TRUE(DrawOneBitBmpScaled(Bytes(page), bitmap, inside));
}

}  // namespace
