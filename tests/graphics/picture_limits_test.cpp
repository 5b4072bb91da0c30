// Decoding within limits: pictures larger than their box are decoded at reduced scale, and a
// decode that would take more time or memory than its limits, or a drawing claiming or holding
// more than a picture may, is refused like any unreadable picture.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/graphics/DecodeLimits.h"
#include "platform/graphics/DrawingContent.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/PictureHeader.h"
#include "platform/graphics/PictureJpeg.h"
#include "tests/graphics/PictureMaker.h"
#include "tests/support/PictureDecoderInUse.h"

namespace {

using namespace std::chrono_literals;

// Columns of a different colour every 10 pixels: pixel (x, y) of a reduced picture shows which
// source pixel it came from.
TPixel Stripes(int x, int y) {
  return 0xFF000000u | static_cast<TPixel>(x / 10 % 256) << 16 | static_cast<TPixel>(y / 10 % 256) << 8 | 0x40u;
}

TPixel Solid(int, int) { return 0xFF20C040u; }

TDecodeLimits NoTime() { return TDecodeLimits::Fitting(0, 0, 0ms); }

TDecodeLimits WithBytes(std::size_t bytes, int box) {
  TDecodeLimits limits = TDecodeLimits::Fitting(box, box);
  limits.MaxBytes = bytes;
  return limits;
}

void ExpectNear(TPixel actual, TPixel expected, int tolerance) {
  for (int shift : {16, 8, 0})
    EXPECT_NEAR(static_cast<int>(actual >> shift & 0xFF), static_cast<int>(expected >> shift & 0xFF), tolerance)
        << std::hex << actual << " for " << expected;
}

TEST(PictureLimits, AJpegIsDecodedAtTheSmallestScaleStillAsLargeAsItIsDrawn) {
  struct Case {
    int box, width, height;
  };
  const Case cases[] = {
      {0, 800, 600},     // no box: its own size
      {96, 100, 75},     // drawn at 96 x 72: an eighth
      {200, 200, 150},   // drawn at 200 x 150: a quarter is exactly that
      {250, 400, 300},   // drawn at 250 x 188: a quarter would be smaller
      {1000, 800, 600},  // drawn larger than it is
  };
  for (bool progressive : {false, true}) {
    const std::string file = EncodeJpeg(800, 600, progressive, Solid);
    for (const Case& c : cases) {
      TPicture picture;
      picture.LoadFromMemory(file, "jpg", TDecodeLimits::Fitting(c.box, c.box));
      EXPECT_EQ(picture.Width(), c.width) << c.box << (progressive ? " progressive" : "");
      EXPECT_EQ(picture.Height(), c.height) << c.box << (progressive ? " progressive" : "");
      ExpectNear(picture.Graphic()->ScanLine(c.height / 2)[c.width / 2], 0xFF20C040u, 6);
      EXPECT_FALSE(picture.Graphic()->AlphaChannel);
    }
  }
}

TEST(PictureLimits, AJpegOfTooManyScansIsRefused) {
  const std::string progressive = EncodeJpeg(64, 48, true, Solid);
  TPicture picture;
  picture.LoadFromMemory(WithRepeatedLastScan(progressive, kMaxJpegScans / 2), "jpg", TDecodeLimits{});
  EXPECT_EQ(picture.Width(), 64);
  TPicture refused;
  EXPECT_THROW(refused.LoadFromMemory(WithRepeatedLastScan(progressive, kMaxJpegScans), "jpg", TDecodeLimits{}),
               EGraphicError);
  EXPECT_TRUE(refused.Empty());
}

// The memory counted is that of the reduced picture, plus all coefficients for a file of several
// scans, which keeps them until its last scan whatever the scale.
TEST(PictureLimits, AJpegNeedingMoreMemoryThanTheLimitIsRefused) {
  const std::string baseline = EncodeJpeg(800, 600, false, Solid);
  const std::string progressive = EncodeJpeg(800, 600, true, Solid);
  constexpr std::size_t kBytes = 400 << 10;  // the 100 x 75 cell picture fits, 800 x 600 does not
  TPicture picture;
  picture.LoadFromMemory(baseline, "jpg", WithBytes(kBytes, 96));
  EXPECT_EQ(picture.Width(), 100);
  EXPECT_THROW(picture.LoadFromMemory(baseline, "jpg", WithBytes(kBytes, 0)), EGraphicError);
  EXPECT_THROW(picture.LoadFromMemory(progressive, "jpg", WithBytes(kBytes, 96)), EGraphicError);
  EXPECT_EQ(picture.Width(), 100);  // a refused picture leaves the one held before
}

TEST(PictureLimits, DecodingPastTheDeadlineIsRefused) {
  for (const std::string& file : {EncodeJpeg(64, 48, false, Solid), EncodeJpeg(64, 48, true, Solid)}) {
    TPicture picture;
    EXPECT_THROW(picture.LoadFromMemory(file, "jpg", NoTime()), EGraphicError);
  }
  TPicture picture;
  EXPECT_THROW(picture.LoadFromMemory(EncodePng(64, 48, false, Solid), "png", NoTime()), EGraphicError);
  EXPECT_THROW(picture.LoadFromMemory(EncodePng(64, 48, true, Solid), "png", NoTime()), EGraphicError);
}

// Every k-th pixel of every k-th row, k as large as leaves the picture no smaller than it is
// drawn: exact colours of the file, for interlaced files too.
TEST(PictureLimits, APngIsReducedToEveryKthPixel) {
  for (bool interlaced : {false, true}) {
    const std::string file = EncodePng(1000, 500, interlaced, Stripes);
    TPicture picture;
    picture.LoadFromMemory(file, "png", TDecodeLimits::Fitting(96, 96));  // drawn at 96 x 48: k = 10
    ASSERT_EQ(picture.Width(), 100) << interlaced;
    ASSERT_EQ(picture.Height(), 50) << interlaced;
    for (int y : {0, 7, 49})
      for (int x : {0, 33, 99}) EXPECT_EQ(picture.Graphic()->ScanLine(y)[x], Stripes(x * 10, y * 10)) << x << "," << y;
    picture.LoadFromMemory(file, "png", TDecodeLimits{});
    EXPECT_EQ(picture.Width(), 1000);
    EXPECT_EQ(picture.Graphic()->ScanLine(321)[987], Stripes(987, 321));
  }
}

TEST(PictureLimits, APngKeepsItsTransparency) {
  const std::string file = EncodePng(40, 20, false, [](int x, int) { return x < 20 ? 0xFFFF0000u : 0x800000FFu; });
  TPicture picture;
  picture.LoadFromMemory(file, "png", TDecodeLimits::Fitting(10, 10));
  ASSERT_EQ(picture.Width(), 10);
  EXPECT_TRUE(picture.Graphic()->AlphaChannel);
  EXPECT_EQ(picture.Graphic()->ScanLine(2)[1], 0xFFFF0000u);
  EXPECT_EQ(picture.Graphic()->ScanLine(2)[8], 0x800000FFu);
}

TEST(PictureLimits, APngNeedingMoreMemoryThanTheLimitIsRefused) {
  const std::string file = EncodePng(800, 600, false, Solid);
  TPicture picture;
  EXPECT_THROW(picture.LoadFromMemory(file, "png", WithBytes(1 << 20, 0)), EGraphicError);
  picture.LoadFromMemory(file, "png", WithBytes(1 << 20, 96));  // 800 x 96 rows kept, 100 x 75 out
  EXPECT_EQ(picture.Width(), 100);
}

// A PNG whose data inflates to a gigabyte of zeros beyond its rows: only the rows are read.
TEST(PictureLimits, APngBombIsReadNoFurtherThanItsRows) {
  const std::string bomb = PngBomb(100, 100, 1024);
  ASSERT_LT(bomb.size(), 4u << 20);
  TPicture picture;
  picture.LoadFromMemory(bomb, "png", TDecodeLimits::Fitting(0, 0, 2000ms));
  EXPECT_EQ(picture.Width(), 100);
  EXPECT_EQ(picture.Graphic()->ScanLine(99)[99], 0xFFFFFFFFu);
}

// The size a drawing claims is its size at the header check, whatever the units, and the
// largest claim of nested drawings counts.
TEST(PictureLimits, HostileDrawingSizesAtTheHeaderCheck) {
  struct Case {
    const char* svg;
    bool accepted;
  };
  // clang-format off
  const Case cases[] = {
      {"<svg width='20000' height='20000'>", false},
      {"<svg width='20000px' height='20000px'>", false},
      {"<svg width='800' height='600'>", true},
      {"<svg width='300in' height='2in'>", false},                        // 28800 px wide
      {"<svg width='3000mm' height='1500mm'>", false},                    // 11339 x 5669: too many pixels
      {"<svg width='100mm' height='50mm'>", true},
      {"<svg width='1e999' height='10' viewBox='0 0 10 10'>", false},     // beyond any number
      {"<svg viewBox='0 0 20000 20000'>", false},                         // view box only
      {"<svg viewBox='0,0,640,480'>", true},
      {"<svg width='100%' height='100%' viewBox='0 0 20000 20000'>", false},
      {"<svg width='3000em' height='3000ex' viewBox='0 0 20000 20000'>", false},
      {"<svg width='50em' height='50ex'>", false},                        // relative, no view box
      {"<svg width='100%' height='100%'>", false},
      {"<svg width='800' height='600'><svg width='20000' height='20000'>", false},  // nested
      {"<svg width='800' height='600'><svg width='100%' height='100%'>", true},
      {"<svg width='-800' height='600'>", false},                         // negative
      {"<svg viewBox='0 0 -800 600'>", false},
      {"<svg width='800' height='600'><svg width='-5' height='5'>", false},
      {"<svg width='0' height='600'>", false},                            // empty
      {"<svg width='0.2' height='600'>", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::string bytes = std::string(c.svg) + "<rect width='10' height='10'/></svg>";
    if (c.accepted)
      EXPECT_NO_THROW(CheckClaimedSize(bytes, "SVG", kMaxPicturePixels)) << c.svg;
    else
      EXPECT_THROW(CheckClaimedSize(bytes, "SVG", kMaxPicturePixels), EGraphicError) << c.svg;
  }
  // The 105-byte drawing claiming 20000 x 20000 is refused whole, before anything is drawn.
  const std::string small =
      "<svg xmlns='http://www.w3.org/2000/svg' width='20000' height='20000'>"
      "<rect width='9' height='9'/></svg>";
  TPicture picture;
  EXPECT_THROW(picture.LoadFromMemory(small, "svg", TDecodeLimits::Fitting(96, 96)), EGraphicError);
}

// A drawing within the limits is drawn at its fitted size in the box, never at its own.
TEST(PictureLimits, ADrawingIsDrawnAtItsFittedSizeInTheBox) {
  const std::string drawing =
      "<svg xmlns='http://www.w3.org/2000/svg' width='8000' height='4000'>"
      "<rect width='8000' height='4000' fill='#00ff00'/></svg>";
  TPicture picture;
  picture.LoadFromMemory(drawing, "svg", TDecodeLimits::Fitting(96, 96));
  EXPECT_EQ(picture.Width(), 96);
  EXPECT_EQ(picture.Height(), 48);
  EXPECT_EQ(picture.Graphic()->ScanLine(24)[48] & 0xFFFFFF, 0x00FF00u);
  picture.LoadFromMemory(drawing, "svg", TDecodeLimits::Fitting(1920, 1080));
  EXPECT_EQ(picture.Width(), 1920);
  EXPECT_EQ(picture.Height(), 960);
}

TEST(PictureLimits, DrawingsHoldingMoreThanClipArtNeedsAreRefused) {
  auto drawing = [](long long elements, const std::string& element) {
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>";
    for (long long i = 0; i < elements; ++i) svg += element;
    return svg + "</svg>";
  };
  const std::string deep = drawing(kMaxDrawingElements + 1, "<g>");
  EXPECT_GT(CountDrawingContent(deep).Elements, kMaxDrawingElements);
  std::string path = "<path d='M0 0";
  for (long long i = 0; i < kMaxDrawingNumbers / 2; ++i) path += "L1 2";
  const std::string long_path = drawing(1, path + "'/>");
  EXPECT_GT(CountDrawingContent(long_path).Numbers, kMaxDrawingNumbers);
  TPicture picture;
  EXPECT_THROW(picture.LoadFromMemory(deep, "svg", TDecodeLimits::Fitting(96, 96)), EGraphicError);
  EXPECT_THROW(picture.LoadFromMemory(long_path, "svg", TDecodeLimits::Fitting(96, 96)), EGraphicError);
  const std::string fine = drawing(kMaxDrawingElements / 2, "<rect x='1' y='1' width='98' height='98'/>");
  // Ten thousand shapes take the decoder process a second of processor time, more on a busy
  // machine: the deadline leaves room for that.
  picture.LoadFromMemory(fine, "svg", TDecodeLimits::Fitting(96, 96, std::chrono::seconds(30)));
  EXPECT_EQ(picture.Width(), 96);
}

}  // namespace
