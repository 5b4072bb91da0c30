/*
 * Runs the BMP reader over two folders of fixtures and checks both what it decodes and how it
 * refuses. A good .bmp is paired with a .expect text file of the same stem, which ReadExpected
 * parses and the test compares with the loaded bitmap. Refusals must come as EGraphicError,
 * whether for malformed data, cut-off copies of good files or paths that hold no file. The folders
 * are listed at run time, so a new fixture takes part once it is placed there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/GraphicError.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(TD_FIXTURES) / "bmp";

// A file that cannot be opened gives an empty string, not an error. A missing .expect file
// therefore parses as 0 x 0 with no pixels and shows up only when the sizes are compared.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path> FilesIn(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == extension) files.push_back(entry.path());
  // directory_iterator gives entries in no specified order; sorting keeps the output of two runs
  // comparable.
  std::sort(files.begin(), files.end());
  return files;
}

const char* FormatName(TPixelFormat format) {
  switch (format) {
    case pf1bit: return "pf1bit";
    case pf4bit: return "pf4bit";
    case pf8bit: return "pf8bit";
    case pf24bit: return "pf24bit";
    case pf32bit: return "pf32bit";
    default: return "pfDevice";
  }
}

// What a good fixture must decode to, as written beside it by scripts/make-bmp-fixtures.py.
struct TExpected {
  int Width = 0;
  int Height = 0;
  std::string Format;
  bool Alpha = false;
  std::vector<TColor> Palette;
  std::vector<TPixel> Pixels;  // top row first
};

// The first line holds width, height, format name and alpha flag, the second the palette in hex
// (empty if there is none), and the rest the pixels in hex. The palette gets a stream of its own
// because reading it from the main one would run past the line break and take pixels for colours.
TExpected ReadExpected(const fs::path& path) {
  std::istringstream in(ReadFile(path));
  TExpected expected;
  int alpha = 0;
  std::string paletteLine;
  in >> expected.Width >> expected.Height >> expected.Format >> alpha;
  std::getline(in, paletteLine);  // the rest of the first line
  std::getline(in, paletteLine);
  expected.Alpha = alpha != 0;
  std::istringstream palette(paletteLine);
  for (TColor c; palette >> std::hex >> c;) expected.Palette.push_back(c);
  for (TPixel p; in >> std::hex >> p;) expected.Pixels.push_back(p);
  return expected;
}

TEST(BmpRead, EveryGoodFixtureDecodesToItsPixels) {
  const auto files = FilesIn(kFixtures / "good", ".bmp");
  ASSERT_GE(files.size(), 30u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const TExpected expected = ReadExpected(fs::path(file).replace_extension(".expect"));
    ASSERT_EQ(expected.Pixels.size(), static_cast<std::size_t>(expected.Width) * expected.Height);
    TBitmap bitmap;
    bitmap.LoadFromFile(file.string());
    // A wrong size must stop the test, since the copy below reads width times height pixels from
    // Bits().
    ASSERT_EQ(bitmap.Width(), expected.Width);
    ASSERT_EQ(bitmap.Height(), expected.Height);
    EXPECT_EQ(FormatName(bitmap.PixelFormat), expected.Format);
    EXPECT_EQ(bitmap.AlphaChannel, expected.Alpha);
    EXPECT_EQ(bitmap.Palette, expected.Palette);
    const std::vector<TPixel> pixels(bitmap.Bits(), bitmap.Bits() + expected.Pixels.size());
    EXPECT_EQ(pixels, expected.Pixels);
  }
}

// Each bad file must raise EGraphicError and nothing else, and leave the bitmap as it was.
TEST(BmpRead, EveryBadFixtureRaisesAndKeepsTheBitmap) {
  const auto files = FilesIn(kFixtures / "bad", ".bmp");
  ASSERT_GE(files.size(), 40u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    TBitmap bitmap(3, 2);
    // Marks the last pixel, so that a failed load which had cleared, resized or partly written the
    // bitmap would show.
    bitmap.ScanLine(1)[2] = 0xFF123456u;
    bitmap.PixelFormat = pf24bit;
    const std::string bytes = ReadFile(file);
    try {
      bitmap.LoadFromMemory(bytes);
      ADD_FAILURE() << "decoded a malformed file";
    } catch (const EGraphicError&) {
    }
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.ScanLine(1)[2], 0xFF123456u);
    EXPECT_EQ(bitmap.PixelFormat, pf24bit);
  }
}

// Every shorter prefix of every good file is malformed too: no prefix may crash or read beyond
// its end (the address sanitizer build sees any stray read).
TEST(BmpRead, EveryTruncationOfAGoodFileRaises) {
  for (const fs::path& file : FilesIn(kFixtures / "good", ".bmp")) {
    const std::string bytes = ReadFile(file);
    // A missing padding of the last row is accepted, so cut at least one pixel row short.
    for (std::size_t length = 0; length + 8 < bytes.size(); ++length) {
      // The prefix gets a vector of its own so that its memory ends at the cut; a view into the
      // whole file would let a stray read land on valid bytes.
      const std::vector<unsigned char> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
      TBitmap bitmap;
      EXPECT_THROW(DecodeBmp(prefix, bitmap), EGraphicError) << file.filename() << " cut at " << length;
    }
  }
}

TEST(BmpRead, MissingFilesAndFoldersRaise) {
  TBitmap bitmap;
  EXPECT_THROW(bitmap.LoadFromFile((kFixtures / "good/none.bmp").string()), EGraphicError);
  EXPECT_THROW(bitmap.LoadFromFile((kFixtures / "good").string()), EGraphicError);
}

TEST(BmpRead, LoadingIntoABitmapOfTheSameSizeReplacesEverything) {
  TBitmap bitmap;
  bitmap.LoadFromFile((kFixtures / "good/pal8.bmp").string());
  ASSERT_EQ(bitmap.PixelFormat, pf8bit);
  const TExpected rgb = ReadExpected(kFixtures / "good/argb32_v5.expect");
  // With the size already equal, the load cannot count on a resize to clear out the old state.
  bitmap.SetSize(rgb.Width, rgb.Height);
  bitmap.LoadFromFile((kFixtures / "good/argb32_v5.bmp").string());
  EXPECT_EQ(bitmap.PixelFormat, pf32bit);
  EXPECT_TRUE(bitmap.Palette.empty());
  EXPECT_TRUE(bitmap.AlphaChannel);
  EXPECT_EQ(std::vector<TPixel>(bitmap.Bits(), bitmap.Bits() + rgb.Pixels.size()), rgb.Pixels);
}

}  // namespace
