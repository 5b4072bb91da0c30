// Block copies, stretching and drawing bitmaps.
#include <gtest/gtest.h>

#include "platform/graphics/Canvas.h"
#include "tests/graphics/PixelArt.h"

// Pixels that fall outside either canvas are skipped, and the rest keep their offset. In "negative
// source" column -1 does not exist, so destination column 0 stays white and source column 0 lands
// in column 1.
TEST(CopyRect, OneToOneIsPixelExactAndClippedAtBothCanvases) {
  TBitmap src;
  FromArt(src, "#r\nbg");
  const struct {
    const char* name;
    TRect dest, source;
    const char* expected;
  } cases[] = {
      {"inside", {1, 1, 3, 3}, {0, 0, 2, 2}, "....\n.#r.\n.bg.\n...."},
      {"destination edge", {3, 3, 5, 5}, {0, 0, 2, 2}, "....\n....\n....\n...#"},
      {"negative destination", {-1, -1, 1, 1}, {0, 0, 2, 2}, "g...\n....\n....\n...."},
      {"source edge", {0, 0, 2, 2}, {1, 1, 3, 3}, "g...\n....\n....\n...."},
      {"negative source", {0, 0, 2, 2}, {-1, 0, 1, 2}, ".#..\n.b..\n....\n...."},
  };
  for (const auto& c : cases) {
    TBitmap dst(4, 4);
    dst.Canvas().CopyRect(c.dest, src.Canvas(), c.source);
    EXPECT_EQ(Art(dst), c.expected) << c.name;
  }
}

// Copies down-right and then up-left, because a fixed row order fails in one of the two. Going top
// to bottom, the first copy would overwrite row 1 before reading it and leave "..#r" in row 2;
// going bottom to top, the second would spoil row 0 in the same way.
TEST(CopyRect, OverlappingCopyWithinOneBitmap) {
  TBitmap b;
  FromArt(b, "#rbg\n....\n....");
  b.Canvas().CopyRect({1, 1, 4, 3}, b.Canvas(), {0, 0, 3, 2});
  EXPECT_EQ(Art(b), "#rbg\n.#rb\n....");
  b.Canvas().CopyRect({0, 0, 3, 2}, b.Canvas(), {1, 1, 4, 3});
  EXPECT_EQ(Art(b), "#rbg\n...b\n....");
}

TEST(CopyRect, ShrinkingAveragesTheSourceBoxes) {
  TBitmap src(4, 2);
  const TPixel block[4] = {PixelFromRGB(RGB(0, 0, 0)), PixelFromRGB(RGB(100, 200, 40)), PixelFromRGB(RGB(200, 0, 80)),
                           PixelFromRGB(RGB(100, 100, 0))};
  src.ScanLine(0)[0] = block[0];
  src.ScanLine(0)[1] = block[1];
  src.ScanLine(1)[0] = block[2];
  src.ScanLine(1)[1] = block[3];
  TBitmap dst(2, 1);
  // Each destination pixel covers a 2 x 2 box. The left one averages red (0 + 100 + 200 + 100) / 4
  // = 100, green 300 / 4 = 75 and blue 120 / 4 = 30; the right box was never painted and stays
  // white.
  dst.Canvas().CopyRect(dst.BoundsRect(), src.Canvas(), src.BoundsRect());
  EXPECT_EQ(dst.Canvas().Pixels(0, 0), RGB(100, 75, 30));
  EXPECT_EQ(dst.Canvas().Pixels(1, 0), clWhite);

  // One axis shrinks, the other grows: averages across, repeats down.
  TBitmap tall(1, 3);
  tall.Canvas().CopyRect(tall.BoundsRect(), src.Canvas(), {0, 0, 2, 1});
  for (int y = 0; y < 3; ++y) EXPECT_EQ(tall.Canvas().Pixels(0, y), RGB(50, 100, 20));
}

TEST(CopyRect, ShrinkingAThinDrawingKeepsItVisible) {
  // A one-pixel black line in a big white picture stays visible as grey after an 8:1 shrink.
  TBitmap big(160, 80), small(20, 10);
  big.Canvas().MoveTo(0, 40);
  big.Canvas().LineTo(160, 40);
  // Destination row 5 covers source rows 40 to 47, one black and seven white: 255 * 7 / 8 = 223.
  // Row 4 covers rows 32 to 39, which the line does not touch.
  small.Canvas().CopyRect(small.BoundsRect(), big.Canvas(), big.BoundsRect());
  for (int x = 0; x < 20; ++x) {
    EXPECT_EQ(small.Canvas().Pixels(x, 5), RGB(223, 223, 223)) << x;
    EXPECT_EQ(small.Canvas().Pixels(x, 4), clWhite);
  }
}

TEST(CopyRect, EnlargingRepeatsTheNearestPixel) {
  TBitmap src, dst(4, 4);
  FromArt(src, "#r\nbg");
  dst.Canvas().CopyRect({0, 0, 4, 4}, src.Canvas(), src.BoundsRect());
  EXPECT_EQ(Art(dst), "##rr\n##rr\nbbgg\nbbgg");
  TBitmap wide(6, 2);
  wide.Canvas().StretchDraw({0, 0, 6, 2}, src);
  EXPECT_EQ(Art(wide), "###rrr\nbbbggg");
}

TEST(Draw, AlphaChannelKeepsWhatLiesUnderTransparentParts) {
  TBitmap icon(3, 1);
  icon.AlphaChannel = true;
  icon.ScanLine(0)[0] = 0x00000000;  // transparent
  icon.ScanLine(0)[1] = 0xFF000000;  // opaque black
  icon.ScanLine(0)[2] = 0x80000000;  // half black
  TBitmap dst;
  FromArt(dst, "rrrr");
  dst.Canvas().Draw(1, 0, icon);
  EXPECT_EQ(dst.Canvas().Pixels(0, 0), clRed);
  EXPECT_EQ(dst.Canvas().Pixels(1, 0), clRed);
  EXPECT_EQ(dst.Canvas().Pixels(2, 0), clBlack);
  // Alpha 0x80 is 128 of 255, so black over red leaves 255 - 128 = 127 of the red.
  EXPECT_EQ(dst.Canvas().Pixels(3, 0), RGB(127, 0, 0));

  TBitmap big;
  FromArt(big, "rrrrrr\nrrrrrr");
  big.Canvas().StretchDraw({0, 0, 6, 2}, icon);
  // The blended pixels match none of the art colours and come out as '?'.
  EXPECT_EQ(Art(big), "rr##??\nrr##??");

  icon.AlphaChannel = false;  // without alpha the pixels are copied as they are
  dst.Canvas().Draw(0, 0, icon);
  EXPECT_EQ(dst.Canvas().Pixels(0, 0), clBlack);
}

// Stepping through the whole destination would take two billion steps a row, so the work has to be
// limited to the visible part while the mapping still follows the full rectangle.
TEST(CopyRect, HugeStretchedDestinationsDrawOnlyTheVisiblePart) {
  TBitmap src, dst(4, 2);
  FromArt(src, "#r\nbg");
  // Source column 0 ends in the middle of a destination two billion pixels wide, here at x = 2.
  dst.Canvas().StretchDraw({-1000000000, 0, 1000000004, 2}, src);
  EXPECT_EQ(Art(dst), "##rr\nbbgg");
  // Canvas (0, 0) is the middle of this one, where source pixel (1, 1) begins.
  dst.Canvas().StretchDraw({-1000000000, -1000000000, 1000000000, 1000000000}, src);
  EXPECT_EQ(Art(dst), "gggg\ngggg");
}
