/*
 * Checks the tool cursors, which are kept as text, and the parser that turns that text into pixels
 * and a hot spot. The first tests find cursors by resource name, parse them and measure the black
 * pixels, mostly through their bounding box, so a redrawn cursor has to keep its size, rim and hot
 * spot. The last two feed the parser text put together here, good and malformed, without any
 * resource.
 */
#include "resources/CursorArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "resources/Resources.h"

namespace {

struct TCursorCase {
  const char* Name;
  int HotX, HotY;
};

// The tool cursors the main window registers, with their hot spots.
const TCursorCase kCursors[] = {
    {"PEN2", 7, 7},      {"PEN5", 9, 9},      {"PEN10", 16, 16},   {"PEN15", 16, 16},   {"PEN20", 16, 16},
    {"PEN25", 16, 16},   {"PEN40", 16, 16},   {"PEN60", 16, 16},   {"FILLER", 8, 22},   {"GUM", 9, 18},
    {"SPRUZ10", 16, 16}, {"SPRUZ15", 16, 16}, {"SPRUZ20", 16, 16}, {"SPRUZ25", 16, 16}, {"SPRUZ40", 16, 16},
    {"SPRUZ60", 16, 16}, {"LINE", 4, 27},     {"RECT", 4, 4},      {"RECTFILL", 4, 4},  {"CIRC", 6, 6},
    {"CIRCFILL", 6, 6},
};

// Throws on an unknown name, because an ASSERT cannot be used in a function that returns a value;
// the exception fails the calling test and names the resource.
TCursorArt Load(const char* name) {
  const TResource* resource = FindResource(name);
  if (resource == nullptr) throw std::runtime_error(std::string("no resource ") + name);
  return ParseCursorArt(resource->Data);
}

// Bounding box of the black pixels, right and bottom inclusive.
struct TBox {
  // Starts inside out, so the first black pixel sets all four sides. With no black at all the
  // width comes to -1 - 32 + 1 = -32, which fails the size checks below.
  int Left = CursorArtSize, Top = CursorArtSize, Right = -1, Bottom = -1;
};

TBox BlackBox(const TCursorArt& art) {
  TBox box;
  for (int y = 0; y < CursorArtSize; ++y)
    for (int x = 0; x < CursorArtSize; ++x)
      if (art.At(x, y) == cpBlack) {
        box.Left = std::min(box.Left, x);
        box.Right = std::max(box.Right, x);
        box.Top = std::min(box.Top, y);
        box.Bottom = std::max(box.Bottom, y);
      }
  return box;
}

TEST(CursorArt, EveryToolCursorParsesWithItsHotSpot) {
  for (const TCursorCase& c : kCursors) {
    SCOPED_TRACE(c.Name);
    const TResource* resource = FindResource(c.Name);
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->Extension, "cur.txt");
    const TCursorArt art = ParseCursorArt(resource->Data);
    EXPECT_EQ(art.HotX, c.HotX);
    EXPECT_EQ(art.HotY, c.HotY);
  }
}

// Black never borders transparency directly: a white rim keeps every cursor visible on black.
TEST(CursorArt, BlackPixelsHaveAWhiteRim) {
  for (const TCursorCase& c : kCursors) {
    SCOPED_TRACE(c.Name);
    const TCursorArt art = Load(c.Name);
    int black = 0;
    for (int y = 0; y < CursorArtSize; ++y)
      for (int x = 0; x < CursorArtSize; ++x) {
        if (art.At(x, y) != cpBlack) continue;
        ++black;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            // A black pixel at the picture's edge has no neighbour beyond it to check, as with
            // PEN60, whose ring is the full 32 pixels wide.
            if (nx < 0 || ny < 0 || nx >= CursorArtSize || ny >= CursorArtSize) continue;
            EXPECT_NE(art.At(nx, ny), cpTransparent) << "beside black pixel " << x << "," << y;
          }
      }
    // A picture without black would pass the loops above unchecked.
    EXPECT_GT(black, 0);
  }
}

// Pen rings show the stroke's size: a ring of the given diameter centred on the hot spot.
TEST(CursorArt, PenRingsHaveTheirDiameterAroundTheHotSpot) {
  const struct {
    const char* Name;
    int Diameter;
  } rings[] = {{"PEN10", 11}, {"PEN15", 15}, {"PEN20", 21}, {"PEN25", 25}, {"PEN40", 29}, {"PEN60", 32}};
  for (const auto& ring : rings) {
    SCOPED_TRACE(ring.Name);
    const TCursorArt art = Load(ring.Name);
    const TBox box = BlackBox(art);
    EXPECT_EQ(box.Right - box.Left + 1, ring.Diameter);
    EXPECT_EQ(box.Bottom - box.Top + 1, ring.Diameter);
    // An even ring has its middle between two pixels: PEN60 spans 0 to 31, so 15.5 against a hot
    // spot of 16. An odd one has a whole middle, which half a pixel of tolerance still pins
    // exactly.
    EXPECT_NEAR((box.Left + box.Right) / 2.0, art.HotX, 0.5);
    EXPECT_NEAR((box.Top + box.Bottom) / 2.0, art.HotY, 0.5);
    EXPECT_EQ(art.At(art.HotX, art.HotY), cpBlack) << "centre dot";
  }
}

// The squares cover 4 to 27 and the circles 3 to 27, so 16,16 and 15,15 below lie in their
// middles.
TEST(CursorArt, ShapeCursorsHaveTheirSizeAndCorner) {
  const struct {
    const char* Name;
    int Left, Top, Size;
  } shapes[] = {{"RECT", 4, 4, 24}, {"RECTFILL", 4, 4, 24}, {"CIRC", 3, 3, 25}, {"CIRCFILL", 3, 3, 25}};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.Name);
    const TBox box = BlackBox(Load(shape.Name));
    EXPECT_EQ(box.Left, shape.Left);
    EXPECT_EQ(box.Top, shape.Top);
    EXPECT_EQ(box.Right - box.Left + 1, shape.Size);
    EXPECT_EQ(box.Bottom - box.Top + 1, shape.Size);
  }
  // The outline cursors are hollow, the filled ones are not.
  EXPECT_NE(Load("RECT").At(16, 16), cpBlack);
  EXPECT_EQ(Load("RECTFILL").At(16, 16), cpBlack);
  EXPECT_NE(Load("CIRC").At(15, 15), cpBlack);
  EXPECT_EQ(Load("CIRCFILL").At(15, 15), cpBlack);
}

// Each spray cloud reaches farther than the one of the next smaller width.
TEST(CursorArt, SprayCloudsGrowWithTheWidth) {
  // Kept from narrowest to widest, since each extent is compared with the one before; equal
  // extents fail too.
  const char* names[] = {"SPRUZ10", "SPRUZ15", "SPRUZ20", "SPRUZ25", "SPRUZ40", "SPRUZ60"};
  int previous = 0;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const TBox box = BlackBox(Load(name));
    const int extent = box.Right - box.Left + 1;
    EXPECT_GT(extent, previous);
    previous = extent;
  }
}

// Picture rows without the header, so that a test can put its own first line, or a faulty row
// between two calls. The defaults give a complete, wholly transparent picture.
std::string Picture(int rows = CursorArtSize, const std::string& row = std::string(CursorArtSize, '.')) {
  std::string text;
  for (int y = 0; y < rows; ++y) text += row + "\n";
  return text;
}

TEST(CursorArt, ReadsPixelsHotSpotAndWindowsLineEnds) {
  std::string text = "hotspot 3 30\r\n";
  for (int y = 0; y < CursorArtSize; ++y) {
    std::string row(CursorArtSize, '.');
    if (y == 1) row[2] = 'X';
    if (y == 31) row[31] = 'o';
    text += row + "\r\n";
  }
  // The extra line end leaves an empty line after the last row, which the parser has to accept.
  const TCursorArt art = ParseCursorArt(text + "\n");
  EXPECT_EQ(art.HotX, 3);
  EXPECT_EQ(art.HotY, 30);
  EXPECT_EQ(art.At(2, 1), cpBlack);
  EXPECT_EQ(art.At(31, 31), cpWhite);
  EXPECT_EQ(art.At(0, 0), cpTransparent);
  EXPECT_EQ(std::count(art.Pixels.begin(), art.Pixels.end(), cpTransparent), 32 * 32 - 2);
}

TEST(CursorArt, MalformedTextIsRejectedNamingTheLine) {
  const std::string good_row(CursorArtSize, '.');
  const struct {
    const char* What;
    std::string Text;
    const char* Message;
  } cases[] = {
      {"empty", "", "line 1"},
      {"no header", Picture(), "line 1: expected \"hotspot X Y\""},
      {"header without y", "hotspot 3\n" + Picture(), "line 1: expected the hot spot's y"},
      {"hot spot outside", "hotspot 32 0\n" + Picture(), "outside the cursor"},
      {"negative hot spot", "hotspot -1 0\n" + Picture(), "outside the cursor"},
      {"junk after hot spot", "hotspot 1 2 3\n" + Picture(), "after the hot spot"},
      {"too few rows", "hotspot 1 2\n" + Picture(31), "line 33: expected 32 picture rows, found 31"},
      {"short row", "hotspot 1 2\n" + Picture(5) + std::string(31, '.') + "\n" + Picture(26),
       "line 7: a picture row holds 32 characters, this one 31"},
      {"unknown colour", "hotspot 1 2\n" + Picture(2) + "..#" + std::string(29, '.') + "\n" + Picture(29),
       "line 4: column 3: '#'"},
      {"text after the picture", "hotspot 1 2\n" + Picture() + "more\n", "line 34: text after"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    try {
      ParseCursorArt(c.Text);
      ADD_FAILURE() << "accepted";
    } catch (const ECursorArtError& error) {
      EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
