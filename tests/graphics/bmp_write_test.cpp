#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/GraphicError.h"
#include "platform/system/Files.h"
#include "tests/support/TempFolder.h"

namespace {

// A picture whose every pixel differs, with alpha bits that saving must drop.
void Paint(TBitmap& bitmap) {
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      bitmap.ScanLine(y)[x] = static_cast<TPixel>((x * 7 + y) << 24 | (x * 37 + y * 11) % 256 << 16 |
                                                  (x * 13 + y * 71) % 256 << 8 | (x * 97 + y * 29) % 256);
}

std::uint32_t U32(const std::vector<unsigned char>& file, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, file.data() + at, 4);
  return v;
}

TEST(BmpWrite, Writes24BitRowsBottomUpWithPadding) {
  TBitmap bitmap(3, 2);
  bitmap.ScanLine(0)[0] = 0xFF010203u;  // top-left
  bitmap.ScanLine(1)[2] = 0x80A0B0C0u;  // bottom-right, alpha dropped
  const std::vector<unsigned char> file = EncodeBmp(bitmap);
  const std::size_t stride = 12;  // 9 bytes of pixels padded to 12
  ASSERT_EQ(file.size(), 54 + 2 * stride);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(U32(file, 2), file.size());
  EXPECT_EQ(U32(file, 10), 54u);
  EXPECT_EQ(U32(file, 14), 40u);
  EXPECT_EQ(U32(file, 18), 3u);
  EXPECT_EQ(U32(file, 22), 2u);  // positive: bottom-up
  EXPECT_EQ(file[28], 24);
  EXPECT_EQ(U32(file, 30), 0u);  // uncompressed
  EXPECT_EQ(U32(file, 34), 2 * stride);
  // The bottom row comes first: its last pixel at bytes 6..8, then three zero padding bytes.
  EXPECT_EQ(std::vector<unsigned char>(file.begin() + 54 + 6, file.begin() + 54 + 12),
            (std::vector<unsigned char>{0xC0, 0xB0, 0xA0, 0, 0, 0}));
  EXPECT_EQ(std::vector<unsigned char>(file.begin() + 54 + 12, file.begin() + 54 + 15),
            (std::vector<unsigned char>{0x03, 0x02, 0x01}));
}

TEST(BmpWrite, RoundTripKeepsEveryPixelForManyWidths) {
  TTempFolder temp;
  // Widths cover every padding and the tail of the four-pixel conversion; the tall one spans
  // several write blocks.
  const std::pair<int, int> sizes[] = {{1, 1}, {2, 3}, {3, 1}, {4, 2}, {5, 5}, {7, 3}, {68, 54}, {301, 1200}};
  for (auto [width, height] : sizes) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    TBitmap original(width, height);
    Paint(original);
    original.SaveToFile(temp / "Picture.bmp");
    TBitmap loaded;
    loaded.LoadFromFile(temp / "Picture.bmp");
    ASSERT_EQ(loaded.Width(), width);
    ASSERT_EQ(loaded.Height(), height);
    EXPECT_EQ(loaded.PixelFormat, pf24bit);
    EXPECT_FALSE(loaded.AlphaChannel);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        ASSERT_EQ(loaded.ScanLine(y)[x], original.ScanLine(y)[x] | 0xFF000000u) << x << "," << y;
  }
}

TEST(BmpWrite, AnEmptyBitmapCannotBeSaved) {
  TTempFolder temp;
  TBitmap empty;
  EXPECT_THROW(empty.SaveToFile(temp / "Empty.bmp"), EGraphicError);
  EXPECT_FALSE(FileExists(temp / "Empty.bmp"));
}

TEST(BmpWrite, AFailedSaveKeepsThePreviousFile) {
  TTempFolder temp;
  TBitmap bitmap(20, 10);
  Paint(bitmap);
  const std::string path = temp / "Image1.bmp";
  bitmap.SaveToFile(path);
  const std::string before = temp.Read("Image1.bmp");

  // The folder disappears under the save: nothing can be written, and the error is a graphic one.
  EXPECT_THROW(bitmap.SaveToFile(temp / "gone/Image1.bmp"), EGraphicError);
  // A folder where the file should go: writing succeeds but the final rename fails.
  ASSERT_EQ(::mkdir((temp / "Image2.bmp").c_str(), 0755), 0);
  EXPECT_THROW(bitmap.SaveToFile(temp / "Image2.bmp"), EGraphicError);
  EXPECT_TRUE(DirectoryExists(temp / "Image2.bmp"));
  // /proc takes no new files, not even from root.
  EXPECT_THROW(bitmap.SaveToFile("/proc/Image1.bmp"), EGraphicError);

  EXPECT_EQ(temp.Read("Image1.bmp"), before);
  // No temporary files are left behind.
  EXPECT_EQ(FindEntries(temp / "*").size(), 4u);  // ".", "..", Image1.bmp, Image2.bmp
}

TEST(BmpWrite, ASinkFailureStopsTheWrite) {
  TBitmap bitmap(500, 500);
  int calls = 0;
  EXPECT_FALSE(WriteBmp(bitmap, [&calls](const unsigned char*, std::size_t) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2);
}

}  // namespace
