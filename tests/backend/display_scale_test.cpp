// The whole-window scale: which factor a desktop gets, how positions map between logical and
// physical pixels (a captured pointer may be left of or above the window), how a rectangle is
// written as blocks, and how a cursor grows with the window.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/CursorBits.h"
#include "platform/backend/DisplayScale.h"
#include "platform/backend/ScaledCopy.h"

namespace {

// Without GDK_SCALE or dpi, the factor expected is the largest one that still leaves at least 1024
// x 768 logical pixels. A usable GDK_SCALE goes before dpi, and dpi before the screen size. A
// request is lowered only as far as 800 x 600 demands, so asking may give a larger factor than the
// size alone would.
TEST(DisplayScale, ChosenFromGdkScaleThenXftDpiThenScreenSize) {
  struct TCase {
    const char* What;
    // An empty optional means the source is not set; text that is no positive whole number must
    // fall through to the next source in the same way.
    std::optional<std::string> Gdk;
    std::optional<double> Dpi;
    int Width, Height;
    int Scale;
  };
  // On 3840 x 2160, factor 3 would leave 1280 x 720, under 768 rows, so 2 is chosen. Dpi is
  // divided by 96 and rounded: 144 gives 1.5 and must become 1, 168 gives 1.75 and must become 2.
  // GDK_SCALE 9 drops to 3 because 4 would leave 960 x 540.
  const TCase cases[] = {
      {"ordinary screen, nothing set", {}, {}, 1920, 1080, 1},
      {"small screen", {}, {}, 1024, 768, 1},
      {"smaller than the layout", {}, {}, 800, 600, 1},
      {"4k, nothing set: 1920 x 1080 logical", {}, {}, 3840, 2160, 2},
      {"1440p stays at 1: 1280 x 720 is too short", {}, {}, 2560, 1440, 1},
      {"5k: 1706 x 960 logical", {}, {}, 5120, 2880, 3},
      {"8k", {}, {}, 7680, 4320, 5},
      {"96 dpi on 4k is 1", {}, 96, 3840, 2160, 1},
      {"192 dpi", {}, 192, 3840, 2160, 2},
      {"144 dpi rounds down", {}, 144, 3840, 2160, 1},
      {"168 dpi rounds up", {}, 168, 3840, 2160, 2},
      {"288 dpi", {}, 288, 3840, 2160, 3},
      {"nonsense dpi falls to the screen size", {}, -5, 3840, 2160, 2},
      {"GDK_SCALE wins over dpi", "2", 96, 3840, 2160, 2},
      {"GDK_SCALE 1 keeps a 4k screen unscaled", "1", 192, 3840, 2160, 1},
      {"GDK_SCALE 3 on 4k", "3", {}, 3840, 2160, 3},
      {"GDK_SCALE may leave less than 1024 x 768", "2", {}, 1920, 1200, 2},
      {"GDK_SCALE never leaves less than 800 x 600", "2", {}, 1920, 1080, 1},
      {"GDK_SCALE too large for the screen", "9", {}, 3840, 2160, 3},
      {"GDK_SCALE 0 is not a scale", "0", 192, 3840, 2160, 2},
      {"GDK_SCALE fractional is not a scale", "1.5", {}, 3840, 2160, 2},
      {"GDK_SCALE empty", "", {}, 3840, 2160, 2},
      {"GDK_SCALE words", "two", {}, 1920, 1080, 1},
      {"GDK_SCALE negative", "-2", {}, 3840, 2160, 2},
      {"no screen size at all", {}, {}, 0, 0, 1},
  };
  // The last, empty member is the Wayland output scale, so these rows test the other sources
  // alone.
  for (const TCase& c : cases) EXPECT_EQ(ChooseDisplayScale({c.Gdk, c.Dpi, c.Width, c.Height, {}}), c.Scale) << c.What;
}

// On Wayland the output's own scale is what the desktop asks for; the size rule still caps it.
TEST(DisplayScale, WaylandOutputScaleIsAskedForAndCappedBySize) {
  struct TCase {
    const char* What;
    int Output;
    std::optional<std::string> Gdk;
    int Width, Height;
    int Scale;
  };
  // The cap is the 800 x 600 one: 1920 x 1200 at 2 leaves 960 x 600, which just fits, while 1920 x
  // 1080 at 2 leaves only 540 rows and falls back to 1.
  const TCase cases[] = {
      {"scale 2 on 4k", 2, {}, 3840, 2160, 2},
      {"scale 1 keeps 4k unscaled", 1, {}, 3840, 2160, 1},
      {"scale 2 wins over GDK_SCALE", 2, "1", 3840, 2160, 2},
      {"scale 2 on 1920 x 1080 would leave 960 x 540", 2, {}, 1920, 1080, 1},
      {"scale 2 may leave less than 1024 x 768", 2, {}, 1920, 1200, 2},
      {"scale 3 on 4k", 3, {}, 3840, 2160, 3},
  };
  // Dpi stays empty in every row, so nothing here fixes its order against the output scale.
  for (const TCase& c : cases)
    EXPECT_EQ(ChooseDisplayScale({c.Gdk, {}, c.Width, c.Height, c.Output}), c.Scale) << c.What;
}

// The README tells users which scale a GDK_SCALE gives on a screen of a given size; what it says
// must be what the program does, the lowering to a screen the window fits on included.
TEST(DisplayScale, TheReadmesGdkScaleExamplesAreWhatTheProgramChooses) {
  std::ifstream file(std::string(TD_FIXTURES) + "/../../README.md");
  ASSERT_TRUE(file) << "README.md not found";
  std::stringstream text;
  text << file.rdbuf();
  const std::string readme = text.str();
  // The groups are width, height, GDK_SCALE and the resulting scale. The \s+ parts let an example
  // wrap onto the next line of the README; the words up to the height must stay on one line, with
  // single spaces.
  const std::regex example(R"(on a (\d+) x (\d+)\s+screen\s+GDK_SCALE=(\d+)\s+gives\s+(\d+))");
  int examples = 0;
  bool lowered = false;
  for (auto m = std::sregex_iterator(readme.begin(), readme.end(), example); m != std::sregex_iterator(); ++m) {
    SCOPED_TRACE((*m)[0].str());
    TScaleSources sources;
    sources.GdkScale = (*m)[3].str();
    sources.ScreenWidth = std::stoi((*m)[1].str());
    sources.ScreenHeight = std::stoi((*m)[2].str());
    const int said = std::stoi((*m)[4].str());
    EXPECT_EQ(ChooseDisplayScale(sources), said);
    // An example such as GDK_SCALE=2 giving 1 sets this; one that gives what was asked for does
    // not.
    lowered = lowered || said < std::stoi((*m)[3].str());
    ++examples;
  }
  // Without this count, a README reworded so that the pattern no longer matches would pass with
  // nothing compared.
  EXPECT_GE(examples, 1) << "the README gives no example of the scale GDK_SCALE gives";
  EXPECT_TRUE(lowered) << "the README gives no example of a GDK_SCALE lowered to fit the screen";
}

TEST(DisplayScale, PhysicalPositionsMapToTheLogicalPixelWhoseBlockHoldsThem) {
  struct TCase {
    int Factor, Physical, Logical;
  };
  // The division must round down, not toward zero: at factor 2, physical -1 belongs to logical -1
  // and -3 to -2, where plain integer division would give 0 and -1.
  const TCase cases[] = {{1, 0, 0}, {1, -1, -1},     {1, 37, 37}, {2, 0, 0},   {2, 1, 0},
                         {2, 2, 1}, {2, 3839, 1919}, {2, -1, -1}, {2, -2, -1}, {2, -3, -2},
                         {3, 5, 1}, {3, 6, 2},       {3, -1, -1}, {3, -3, -1}, {3, -4, -2}};
  for (const TCase& c : cases) {
    const TDisplayScale s{c.Factor};
    EXPECT_EQ(s.ToLogical(c.Physical), c.Logical) << c.Factor << ": " << c.Physical;
    // The centre of a logical pixel's block must map back to that same pixel, for negative
    // positions too.
    EXPECT_EQ(s.ToLogical(s.CentreOf({c.Logical, c.Logical})), (TPoint{c.Logical, c.Logical})) << c.Factor;
  }
  // A window's physical area holds the logical pixels wholly inside it.
  EXPECT_EQ(TDisplayScale{2}.ToLogical(Bounds(0, 0, 3839, 2160)), Bounds(0, 0, 1919, 1080));
  EXPECT_EQ(TDisplayScale{3}.ToPhysical(Rect(1, 2, 4, 5)), Rect(3, 6, 12, 15));
}

// Distinct pixel values, so a misplaced or missed pixel shows.
void Number(TBitmap& b) {
  // Rows are 1000 apart, so values stay distinct up to a width of 1000: pixel (5, 2) holds 2005
  // below the high byte. That byte is set, so no source pixel can equal kUntouched.
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) b.ScanLine(y)[x] = 0xFF000000u | static_cast<TPixel>(y * 1000 + x);
}

TEST(ScaledCopy, WritesEachPixelAsItsBlockAndNothingElse) {
  TBitmap source(23, 9);
  Number(source);
  constexpr TPixel kUntouched = 0x00ABCDEF;
  // Widths on both sides of the four-pixel steps, and a rectangle off the origin.
  const TRect rects[] = {Rect(0, 0, 23, 9), Rect(3, 2, 4, 3), Rect(5, 1, 12, 8), Rect(1, 4, 22, 6), Rect(0, 8, 5, 9)};
  for (int scale : {1, 2, 3, 4})
    for (const TRect& r : rects) {
      SCOPED_TRACE(::testing::Message() << "scale " << scale << " rect " << r.Left << "," << r.Top << "-" << r.Right
                                        << "," << r.Bottom);
      const int margin = 2;
      // A border of two pixels surrounds the target on all sides, so a write just outside the
      // rectangle lands in the buffer and is seen. A 1 x 1 rectangle at scale 3 gets a 7 x 7
      // buffer.
      const std::size_t stride = static_cast<std::size_t>(r.Width() * scale + 2 * margin);
      const int rows = r.Height() * scale + 2 * margin;
      std::vector<TPixel> screen(stride * rows, kUntouched);
      CopyScaled(source, r, scale, screen.data() + margin * stride + margin, stride);
      for (int y = 0; y < rows; ++y)
        for (std::size_t x = 0; x < stride; ++x) {
          // The cast comes before the subtraction because x is unsigned and would wrap in the left
          // margin.
          const int px = static_cast<int>(x) - margin, py = y - margin;
          const bool inside = px >= 0 && py >= 0 && px < r.Width() * scale && py < r.Height() * scale;
          // For a rectangle starting at column 5 and scale 2, px 3 reads source column 6. The
          // source is read only when inside holds, which keeps the indices within the bitmap.
          const TPixel expected = inside ? source.ScanLine(r.Top + py / scale)[r.Left + px / scale] : kUntouched;
          ASSERT_EQ(screen[y * stride + x], expected) << "at " << x << ", " << y;
        }
    }
}

TEST(CursorBits, ScaledCursorShowsEachPixelAsABlockWithTheHotSpotInItsMiddle) {
  TCursorImage image;
  image.Pixels[0] = TCursorImage::Black;             // (0, 0)
  image.Pixels[5 * 32 + 7] = TCursorImage::White;    // (7, 5)
  image.Pixels[31 * 32 + 31] = TCursorImage::Black;  // (31, 31)
  image.HotX = 7;
  image.HotY = 5;
  // Planes hold one bit per pixel, leftmost pixel in the highest bit, with size / 8 bytes to a
  // row. At size 64, (14, 10) is byte 81, shifted right by 1.
  auto bitAt = [](const std::vector<std::uint8_t>& plane, int size, int x, int y) {
    return (plane[static_cast<std::size_t>(y) * (size / 8) + x / 8] >> (7 - x % 8)) & 1;
  };
  for (int scale : {1, 2, 3}) {
    SCOPED_TRACE(scale);
    const TCursorBits bits = CursorBits(image, scale);
    ASSERT_EQ(bits.Size, 32 * scale);
    // Checked with ASSERT before bitAt indexes the mask: 96 x 96 bits at scale 3 are 1152 bytes.
    ASSERT_EQ(bits.Mask.size(), static_cast<std::size_t>(bits.Size * bits.Size / 8));
    int drawn = 0, black = 0;
    for (int y = 0; y < bits.Size; ++y)
      for (int x = 0; x < bits.Size; ++x) {
        // Mask says whether a pixel is drawn, Data whether it is black; white is therefore mask 1
        // with data 0.
        const std::uint8_t p = image.Pixels[(y / scale) * 32 + x / scale];
        EXPECT_EQ(bitAt(bits.Mask, bits.Size, x, y), p != TCursorImage::Transparent ? 1 : 0) << x << "," << y;
        EXPECT_EQ(bitAt(bits.Data, bits.Size, x, y), p == TCursorImage::Black ? 1 : 0) << x << "," << y;
        drawn += bitAt(bits.Mask, bits.Size, x, y);
        black += bitAt(bits.Data, bits.Size, x, y);
      }
    // The counts come from the planes themselves: three drawn pixels, two of them black, give 12
    // and 8 bits at scale 2.
    EXPECT_EQ(drawn, 3 * scale * scale);
    EXPECT_EQ(black, 2 * scale * scale);
    // At scale 3 the hot spot's column 7 covers 21 to 23, and its middle is 22.
    EXPECT_EQ(bits.HotX, 7 * scale + scale / 2);
    EXPECT_EQ(bits.HotY, 5 * scale + scale / 2);
  }
  image.HotX = 40;  // off the picture: held to its edge
  image.HotY = -3;
  // Clamping happens in unscaled pixels, before the block's middle is added: -3 becomes 0, which
  // at scale 2 gives 1.
  EXPECT_EQ(CursorBits(image, 1).HotX, 31);
  EXPECT_EQ(CursorBits(image, 2).HotY, 1);
}

}  // namespace
