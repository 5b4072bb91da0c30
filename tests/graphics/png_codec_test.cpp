/*
 * Encodes small bitmaps to PNG in memory, reads them back through TPicture and compares size and
 * colours pixel by pixel, then checks that a failing stream and an empty bitmap are reported by a
 * false result or an empty buffer.
 */
#include "platform/graphics/PngCodec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "platform/graphics/Picture.h"

namespace {

// A picture of a few colours, an odd width and pixels whose alpha bytes vary (bitmaps in memory
// may carry any alpha; files show only the colours).
std::unique_ptr<TBitmap> Sample(int width, int height) {
  auto bitmap = std::make_unique<TBitmap>(width, height);
  // Pixel (0, 0) gives 0 % 7 == 0, so even the 1 by 1 sample holds a pixel with alpha 0. From x =
  // 52 on, x * 5 exceeds 255 and carries into the red byte.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      bitmap->ScanLine(y)[x] = static_cast<TPixel>((x * 37 + y) % 7 == 0 ? 0x00FF0000 : 0xFF000000 | (x * 5) << 8 | y);
  return bitmap;
}

TEST(PngCodec, WritesTheColoursAtTheFullSize) {
  for (const auto& [width, height] : {std::pair{1, 1}, std::pair{37, 5}, std::pair{640, 3}}) {
    const std::unique_ptr<TBitmap> sample = Sample(width, height);
    const TBitmap& bitmap = *sample;
    const std::vector<unsigned char> bytes = EncodePng(bitmap);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(bytes.data()) + 1, 3), "PNG");
    TPicture read;
    read.LoadFromMemory(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), "png");
    ASSERT_EQ(read.Width(), width);
    ASSERT_EQ(read.Height(), height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        ASSERT_EQ(read.Graphic()->ScanLine(y)[x] & 0xFFFFFFu, bitmap.ScanLine(y)[x] & 0xFFFFFFu) << x << "," << y;
  }
}

TEST(PngCodec, ReportsAStreamThatFailsAndAnEmptyPicture) {
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  // Writes to /dev/full fail for lack of space, but stdio buffers them, so WritePng must notice
  // the failure itself before fclose runs.
  EXPECT_FALSE(WritePng(*Sample(300, 200), full));
  std::fclose(full);
  EXPECT_FALSE(WritePng(TBitmap(), stdout));
  EXPECT_TRUE(EncodePng(TBitmap()).empty());
}

}  // namespace
