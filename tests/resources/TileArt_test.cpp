/*
 * Checks the tile parser and the two embedded tiles it is used on. The tile tests fetch a resource
 * by name, parse its text and examine the resulting size, depth, palette and pixels. Seams are
 * judged by a measure that compares the step across the wrap with the steps inside the tile, and
 * that measure is itself tested on a tile given a seam on purpose. The parser is then tried on
 * small texts written in place, first a well-formed one and then a table of malformed ones with
 * the message expected for each.
 */
#include "resources/TileArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "resources/Resources.h"

namespace {

// The 16 standard colours in colour-table order, as 0x00BBGGRR.
const TTileColor kStandardColours[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                         0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                         0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
constexpr TTileColor kSilver = 0xC0C0C0;
constexpr TTileColor kGray = 0x808080;

// A missing resource throws, which ends the calling test before there is a null pointer to read. A
// wrong extension only records a failure, and the text is still parsed.
TTileArt Load(const char* name) {
  const TResource* resource = FindResource(name);
  if (resource == nullptr) throw std::runtime_error(std::string("no resource ") + name);
  EXPECT_EQ(resource->Extension, "tile.txt");
  return ParseTileArt(resource->Data);
}

TEST(TileArt, PatternIsASilverAndGrayStippleWithTheStandardColourTable) {
  const TTileArt tile = Load("PATTERN");
  EXPECT_EQ(tile.Width, 150);
  EXPECT_EQ(tile.Height, 150);
  EXPECT_EQ(tile.BitsPerPixel, 4);
  ASSERT_EQ(tile.Palette.size(), 16u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(tile.Palette[i], kStandardColours[i]) << "colour " << i;
  int silver = 0, gray = 0;
  for (int y = 0; y < tile.Height; ++y)
    for (int x = 0; x < tile.Width; ++x) {
      const TTileColor c = tile.ColorAt(x, y);
      ASSERT_TRUE(c == kSilver || c == kGray) << x << "," << y;
      (c == kSilver ? silver : gray)++;
    }
  // Mostly silver with gray specks.
  EXPECT_GT(silver, 3 * gray);
  // For 150 x 150 = 22500 pixels this asks for more than 1125 gray ones, while the check above
  // keeps them below 5625, a quarter of the tile.
  EXPECT_GT(gray, tile.Width * tile.Height / 20);
}

// Colour differences between neighbouring columns (or rows) of a tile, each averaged along the
// line: the largest of them inside the tile, and the one across the wrap from the last line to
// the first. A seam shows as a wrap step beyond anything inside the tile.
struct TEdgeStep {
  double LargestInner = 0;
  double Wrap = 0;
};

// Sum of the absolute differences of the three colour bytes, from 0 to 765. For 0x0000FF and
// 0xC08000 it is 255 + 128 + 192 = 575. The casts to int keep each subtraction signed.
int Distance(TTileColor a, TTileColor b) {
  int d = 0;
  for (int shift = 0; shift < 24; shift += 8)
    d += std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF));
  return d;
}

TEdgeStep Steps(const TTileArt& tile, bool across_columns) {
  const int n = across_columns ? tile.Width : tile.Height;
  const int m = across_columns ? tile.Height : tile.Width;
  // i picks the line being compared and j runs along it, so one step function serves both columns
  // and rows.
  auto colour = [&](int i, int j) { return across_columns ? tile.ColorAt(i, j) : tile.ColorAt(j, i); };
  auto step = [&](int i, int next) {
    double sum = 0;
    for (int j = 0; j < m; ++j) sum += Distance(colour(i, j), colour(next, j));
    return sum / m;
  };
  TEdgeStep result;
  // Stops at the pair n - 2, n - 1; the pair n - 1, 0 is the wrap and is kept apart, or it could
  // never exceed the largest inner step.
  for (int i = 0; i + 1 < n; ++i) result.LargestInner = std::max(result.LargestInner, step(i, i + 1));
  result.Wrap = step(n - 1, 0);
  return result;
}

TEST(TileArt, WoodIsAWarmTrueColourTileThatWrapsWithoutSeams) {
  const TTileArt tile = Load("WOOD");
  EXPECT_EQ(tile.Width, 96);
  EXPECT_EQ(tile.Height, 96);
  EXPECT_EQ(tile.BitsPerPixel, 24);
  for (TTileColor c : tile.Palette) {
    const int r = c & 0xFF, g = c >> 8 & 0xFF, b = c >> 16 & 0xFF;
    EXPECT_GT(r, g);
    EXPECT_GT(g, b);
  }
  for (bool across_columns : {true, false}) {
    SCOPED_TRACE(across_columns ? "left and right edges" : "top and bottom edges");
    const TEdgeStep step = Steps(tile, across_columns);
    // A tile of one flat colour would pass the wrap check with 0 <= 0, so some inner difference is
    // required first.
    EXPECT_GT(step.LargestInner, 0.0);
    EXPECT_LE(step.Wrap, step.LargestInner);
  }
}

// The edge measure finds a seam: the wood darkened a little more with every few columns ends
// much darker than it starts, though no two neighbouring columns inside differ much.
TEST(TileArt, EdgeStepsFindASeam) {
  TTileArt tile = Load("WOOD");
  for (int y = 0; y < tile.Height; ++y)
    for (int x = 0; x < tile.Width; ++x) {
      std::uint8_t& index = tile.Indices[static_cast<std::size_t>(y) * tile.Width + x];
      // Column 95 drops by 95 / 8 = 11 palette entries, column 0 by none. Without the clamp an
      // index of 3 would become -8 and wrap to 248 in the byte.
      index = static_cast<std::uint8_t>(std::max(0, index - x / 8));
    }
  const TEdgeStep step = Steps(tile, true);
  EXPECT_GT(step.Wrap, step.LargestInner);
}

TEST(TileArt, ReadsHeaderColoursAndPixels) {
  // Covers CRLF line ends, '#' both as a comment mark and as a colour key, a pixel row that begins
  // with '#', and a blank line after the last row.
  const TTileArt tile = ParseTileArt(
      "# a comment before the header\r\n"
      "tile 3 2 24\r\n"
      "colour a ff0000\r\n"
      "# comments may stand between colours\r\n"
      "colour # 0080C0\r\n"
      "pixels\r\n"
      "a#a\r\n"
      "##a\r\n"
      "\r\n");
  EXPECT_EQ(tile.Width, 3);
  EXPECT_EQ(tile.Height, 2);
  EXPECT_EQ(tile.BitsPerPixel, 24);
  ASSERT_EQ(tile.Palette.size(), 2u);
  EXPECT_EQ(tile.Palette[0], 0x0000FFu);  // red, as 0x00BBGGRR
  // 0080C0 is written red first, so its blue C0 lands in the high byte.
  EXPECT_EQ(tile.Palette[1], 0xC08000u);
  // Indices follow the order of the colour lines: 'a' is 0 and '#' is 1.
  EXPECT_EQ(tile.IndexAt(0, 0), 0);
  EXPECT_EQ(tile.IndexAt(1, 0), 1);
  EXPECT_EQ(tile.IndexAt(0, 1), 1);
  EXPECT_EQ(tile.ColorAt(2, 1), 0x0000FFu);
}

std::string SixteenColours() {
  std::string text;
  for (int i = 0; i < 16; ++i) text += "colour " + std::string(1, "0123456789abcdef"[i]) + " 000000\n";
  return text;
}

TEST(TileArt, MalformedTextIsRejectedNamingTheLine) {
  const struct {
    const char* What;
    std::string Text;
    const char* Message;
  } cases[] = {
      {"empty", "", "expected \"tile WIDTH HEIGHT BITS\""},
      {"no header", "colour a 000000\n", "line 1: expected \"tile"},
      {"missing height", "tile 3\n", "line 1: expected the height"},
      {"zero width", "tile 0 2 24\n", "1 to 1024 pixels"},
      {"huge tile", "tile 5000 5000 24\n", "1 to 1024 pixels"},
      {"odd depth", "tile 2 2 8\n", "bits per pixel are 4 or 24"},
      {"junk in header", "tile 2 2 24 x\n", "unexpected \"x\""},
      {"bad colour line", "tile 1 1 24\ncolor a 000000\n", "line 2: expected \"colour KEY RRGGBB\""},
      {"bad hex", "tile 1 1 24\ncolour a 00zz00\n", "line 2: a colour is six hex digits"},
      {"key twice", "tile 1 1 24\ncolour a 000000\ncolour a 111111\n", "line 3: colour key 'a' given twice"},
      {"17 colours in 4 bits", "tile 1 1 4\n" + SixteenColours() + "colour g 000000\n", "line 18: a 4-bit tile"},
      {"no colours", "tile 1 1 24\npixels\n0\n", "line 2: no colours"},
      {"no pixels line", "tile 1 1 24\ncolour a 000000\n", "missing \"pixels\""},
      {"short row", "tile 3 2 24\ncolour a 000000\npixels\naaa\naa\n", "line 5: a pixel row holds 3 keys, this one 2"},
      {"too few rows", "tile 3 2 24\ncolour a 000000\npixels\naaa\n", "line 5: expected 2 pixel rows, found 1"},
      {"unknown key", "tile 3 1 24\ncolour a 000000\npixels\naba\n", "line 4: column 2: no colour has the key 'b'"},
      {"text after pixels", "tile 1 1 24\ncolour a 000000\npixels\na\na\n", "line 5: text after"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    try {
      ParseTileArt(c.Text);
      ADD_FAILURE() << "accepted";
    } catch (const ETileArtError& error) {
      // Message is only a fragment to be found in the full text, so a case can pin the line
      // number, the wording or both.
      EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
