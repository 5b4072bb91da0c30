// Pictures beyond a sound size are refused before they take memory, while the drawing of any
// real screen (8K included) still loads. A run-length file can claim any size its data could
// cover; a tiny one claiming a huge picture is refused before the picture takes memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicError.h"
#include "tests/support/TempFolder.h"

namespace {

void Put(std::string& s, std::size_t at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) s[at + i] = static_cast<char>(value >> (8 * i));
}

// The headers of an 8-bit run-length file of the claimed size with two colours, colour 0 white.
std::string RleHeaders(int width, int height) {
  std::string file(14 + 40 + 8, '\0');
  file[0] = 'B';
  file[1] = 'M';
  Put(file, 10, 14 + 40 + 8, 4);
  Put(file, 14, 40, 4);
  Put(file, 18, static_cast<std::uint32_t>(width), 4);
  Put(file, 22, static_cast<std::uint32_t>(height), 4);
  Put(file, 26, 1, 2);
  Put(file, 28, 8, 2);
  Put(file, 30, 1, 4);           // RLE8
  Put(file, 46, 2, 4);           // two colours
  Put(file, 54, 0x00FFFFFF, 4);  // colour 0: white
  return file;
}

// A blank picture of colour 0 as encoders write one: every row as runs of at most 255 pixels and
// an end of line, then the end of the picture.
std::string RleFile(int width, int height) {
  std::string file = RleHeaders(width, height);
  std::string row;
  for (int left = width; left > 0; left -= 255) row += {static_cast<char>(std::min(left, 255)), '\0'};
  row += std::string("\0\0", 2);
  for (int y = 0; y < height; ++y) file += row;
  file += std::string("\0\x01", 2);
  Put(file, 2, static_cast<std::uint32_t>(file.size()), 4);
  return file;
}

// The same picture claimed by the end-of-picture code alone: 64 bytes.
std::string TinyRleFile(int width, int height) { return RleHeaders(width, height) + std::string("\0\x01", 2); }

TEST(BmpLimits, RealScreensLoadAndHugeClaimsAreRefused) {
  struct TCase {
    int width, height;
    bool loads;
  };
  const TCase cases[] = {
      {7517, 4252, true},     // the drawing of a 7680 x 4320 screen
      {7680, 4320, true},     // 8K UHD
      {4320, 7680, true},     // the same screen turned upright
      {8192, 4608, true},     // the largest accepted
      {16384, 2, true},       // very wide but small
      {8193, 4608, false},    // one column too many
      {16384, 16384, false},  // a 64-byte file claiming a gigabyte
      {16384, 4000, false},
  };
  for (const TCase& c : cases) {
    const std::string file = RleFile(c.width, c.height);
    TBitmap bitmap(3, 2);
    if (c.loads) {
      ASSERT_NO_THROW(bitmap.LoadFromMemory(file)) << c.width << "x" << c.height;
      EXPECT_EQ(bitmap.Width(), c.width);
      EXPECT_EQ(bitmap.Height(), c.height);
      EXPECT_EQ(bitmap.Canvas().Pixels(c.width - 1, c.height - 1), clWhite);
    } else {
      EXPECT_THROW(bitmap.LoadFromMemory(file), EGraphicError) << c.width << "x" << c.height;
      EXPECT_EQ(bitmap.Width(), 3);  // left as it was
    }
  }
}

TEST(BmpLimits, ThumbnailsHaveTheirOwnSmallerLimit) {
  TTempFolder temp;
  const std::string small = temp.Write("Thumb1.bmp", RleFile(68, 54));
  const std::string big = temp.Write("Thumb2.bmp", RleFile(1920, 1080));
  TBitmap thumb;
  EXPECT_NO_THROW(thumb.LoadFromFile(small, kMaxThumbnailPixels));
  EXPECT_EQ(thumb.Width(), 68);
  EXPECT_THROW(thumb.LoadFromFile(big, kMaxThumbnailPixels), EGraphicError);
  EXPECT_EQ(thumb.Width(), 68);
  EXPECT_NO_THROW(thumb.LoadFromFile(big));  // a drawing of that size is fine
}

TEST(BmpLimits, FilesTooLargeForTheLimitAreNotRead) {
  TTempFolder temp;
  // A valid small picture followed by more data than any thumbnail can need.
  std::string file = RleFile(68, 54);
  file.resize(MaxBmpFileSize(kMaxThumbnailPixels) + 1);
  const std::string path = temp.Write("Thumb1.bmp", file);
  TBitmap thumb;
  EXPECT_THROW(thumb.LoadFromFile(path, kMaxThumbnailPixels), EGraphicError);
  EXPECT_NO_THROW(thumb.LoadFromFile(path));
  // Every valid file of the largest accepted picture fits under the file limit.
  EXPECT_GE(MaxBmpFileSize(kMaxPicturePixels), 54 + 8192ull * 4608 * 4);
}

// A short run-length file can still end its picture early, leaving the rest colour 0, but not
// claim far more pixels than its data could cover: 1.2 KB claiming 2052 x 15618 once took 132 MB.
TEST(BmpLimits, RunLengthClaimsMustFitTheirData) {
  struct TCase {
    std::string file;
    bool loads;
  };
  std::string shortRows = RleFile(2052, 8);
  shortRows.insert(shortRows.size() - 2, std::string(1100, '\0'));  // end-of-line codes
  Put(shortRows, 22, 15618, 4);
  // clang-format off
  const TCase cases[] = {
      {TinyRleFile(8, 8), true},          // 64 pixels in 2 bytes
      {TinyRleFile(100, 5), true},        // 500 pixels in 2 bytes
      {TinyRleFile(64, 48), false},       // 3072 pixels in 2 bytes
      {TinyRleFile(8192, 4608), false},
      {shortRows, false},
      {RleFile(2052, 40), true},
  };
  // clang-format on
  for (const TCase& c : cases) {
    TBitmap bitmap(3, 2);
    if (c.loads) {
      EXPECT_NO_THROW(bitmap.LoadFromMemory(c.file)) << c.file.size();
    } else {
      EXPECT_THROW(bitmap.LoadFromMemory(c.file), EGraphicError) << c.file.size();
      EXPECT_EQ(bitmap.Width(), 3);
    }
  }
}

}  // namespace
