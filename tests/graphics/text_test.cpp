// Canvas text: font resolution, measures, TextOut and DrawText on small bitmaps.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/FontEngine.h"

namespace {

// Opaque white, compared as a whole pixel: a pixel whose alpha alone changed would also count as
// ink in the drawing tests.
constexpr TPixel kWhite = 0xFFFFFFFF;

// ---------------------------------------------------------------------------------------------
// Font names

struct TResolveCase {
  const char* Name;
  TFontStyles Style;
  const char* Family;  // the family the file must belong to (prefix)
  // Embolden and Oblique are true when the chosen file lacks the wanted face and the style has to
  // be made from the upright or lighter one.
  bool Embolden;
  bool Oblique;
};

class ResolveFont : public testing::TestWithParam<TResolveCase> {};

TEST_P(ResolveFont, MapsToAnInstalledLookAlike) {
  const TResolveCase& c = GetParam();
  const TFontFile file = ResolveFontFile(c.Name, c.Style);
  // Looks at the real file system, so the result depends on the look-alike fonts being installed
  // on the machine that runs the tests.
  EXPECT_TRUE(std::filesystem::is_regular_file(file.Path)) << c.Name << ": " << file.Path;
  // rfind with start position 0 can match only at the beginning, which makes it a prefix test:
  // "DejaVu Sans" also accepts a longer family name starting that way.
  EXPECT_EQ(file.Family.rfind(c.Family, 0), 0u) << c.Name << " resolved to " << file.Family;
  EXPECT_EQ(file.Embolden, c.Embolden) << c.Name;
  EXPECT_EQ(file.Oblique, c.Oblique) << c.Name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Names, ResolveFont,
    testing::Values(TResolveCase{"Comic Sans MS", 0, "Comic Neue", false, false},
                    TResolveCase{"Comic Sans MS", fsBold | fsItalic, "Comic Neue", false, false},
                    TResolveCase{"comic sans ms", fsUnderline | fsStrikeOut, "Comic Neue", false, false},
                    TResolveCase{"Arial", 0, "Liberation Sans", false, false},
                    TResolveCase{"Arial", fsBold, "Liberation Sans", false, false},
                    TResolveCase{"Tahoma", 0, "DejaVu Sans", false, false},
                    TResolveCase{"MS Sans Serif", 0, "DejaVu Sans", false, false},
                    // The rounded look-alike has no italic faces: slanted by FreeType.
                    TResolveCase{"Bauhaus Md BT", 0, "Quicksand", false, false},
                    TResolveCase{"Bauhaus Md BT", fsBold, "Quicksand", false, false},
                    TResolveCase{"Bauhaus Md BT", fsItalic, "Quicksand", false, true}));
// clang-format on

TEST(ResolveFont, UnknownNamesFallBackToAnExistingFile) {
  // Covers a name that cannot be known, an empty one and a symbol font. Callers get a usable path
  // and family in each case rather than an error.
  for (const char* name : {"No Such Font 4711", "", "Wingdings"}) {
    const TFontFile file = ResolveFontFile(name, 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(file.Path)) << "\"" << name << "\"";
    EXPECT_FALSE(file.Family.empty()) << "\"" << name << "\"";
  }
}

TEST(ResolveFont, BoldAndItalicPickTheirOwnFiles) {
  const std::string regular = ResolveFontFile("Arial", 0).Path;
  const std::string bold = ResolveFontFile("Arial", fsBold).Path;
  const std::string italic = ResolveFontFile("Arial", fsItalic).Path;
  // All three pairs are compared, since bold and italic could each differ from regular and still
  // share one file.
  EXPECT_NE(regular, bold);
  EXPECT_NE(regular, italic);
  EXPECT_NE(bold, italic);
}

// ---------------------------------------------------------------------------------------------
// Measures

TFont MakeFont(const char* name, int height, TFontStyles style = 0, TColor color = clRed) {
  // Red is the default colour because the drawing tests count kRed pixels; a negative height asks
  // for an em size, a positive one for a cell height.
  TFont font;
  font.Name = name;
  font.Height = height;
  font.Style = style;
  font.Color = color;
  return font;
}

// The last name resolves through the fallback, so the measures and the ink checks cover that path
// as well.
const char* const kFontNames[] = {"Arial", "Comic Sans MS", "Bauhaus Md BT", "Tahoma", "No Such Font"};

TEST(TextMeasure, WidthIsTheSumOfTheParts) {
  TCanvas canvas;
  for (const char* name : kFontNames) {
    canvas.Font = MakeFont(name, -16);
    EXPECT_EQ(canvas.TextWidth(""), 0) << name;
    EXPECT_GT(canvas.TextWidth("i"), 0) << name;
    EXPECT_LT(canvas.TextWidth("i"), canvas.TextWidth("ii")) << name;
    EXPECT_LT(canvas.TextWidth("ii"), canvas.TextWidth("iii")) << name;
    EXPECT_LT(canvas.TextWidth("i"), canvas.TextWidth("W")) << name;
    // Widths must add up wherever a string is cut, so no kerning or fractional remainder may cross
    // the cut.
    EXPECT_EQ(canvas.TextWidth("Shift+Esc"), canvas.TextWidth("Shift") + canvas.TextWidth("+Esc")) << name;
    // The cuts fall between characters, not inside the two-byte UTF-8 sequences of ü and ß, so
    // each part is valid text by itself.
    EXPECT_EQ(canvas.TextWidth("Grüße"), canvas.TextWidth("Gr") + canvas.TextWidth("ü") + canvas.TextWidth("ße"))
        << name;
  }
}

TEST(TextMeasure, WidthFollowsStyleAndSize) {
  TCanvas canvas;
  canvas.Font = MakeFont("Arial", -16);
  const int regular = canvas.TextWidth("Painting");
  canvas.Font.Style = fsBold;
  EXPECT_GT(canvas.TextWidth("Painting"), regular);
  canvas.Font = MakeFont("Arial", -32);
  // Doubling the em doubles the width only up to rounding to whole pixels, hence the tolerance of
  // 4 over eight letters.
  EXPECT_NEAR(canvas.TextWidth("Painting"), 2 * regular, 4);
  // Underline and strike-out are drawn, they take no room.
  canvas.Font = MakeFont("Arial", -16, fsUnderline | fsStrikeOut);
  EXPECT_EQ(canvas.TextWidth("Painting"), regular);
}

TEST(TextMeasure, HeightFollowsFontHeight) {
  TCanvas canvas;
  for (const char* name : kFontNames) {
    // Restarts for each font, because heights are compared only between sizes of the same font.
    int previous = 0;
    for (int em : {8, 11, 16, 33, 64}) {
      canvas.Font = MakeFont(name, -em);
      const int cell = canvas.TextHeight("W");
      // A negative height is the em size: the cell adds the font's internal leading to it.
      EXPECT_GE(cell, em) << name << " " << -em;
      // The upper bound leaves room for leading: an em of 16 allows a cell of up to 16 * 3 / 2 + 2
      // = 26 pixels.
      EXPECT_LE(cell, em * 3 / 2 + 2) << name << " " << -em;
      EXPECT_GT(cell, previous) << name << " " << -em;
      previous = cell;
      // A positive height is the cell height itself.
      canvas.Font.Height = em;
      // Exact, unlike the negative case: a positive 16 must give a cell of 16 pixels whatever the
      // font's own proportions are.
      EXPECT_EQ(canvas.TextHeight("W"), em) << name << " " << em;
    }
  }
}

TEST(TextMeasure, ExtremeHeightsStayUsable) {
  // Height 0 is the default height.
  TCanvas canvas;
  // Takes the height from a fresh TFont instead of a fixed number, so the comparison with height 0
  // holds if the default changes.
  canvas.Font = MakeFont("Arial", TFont().Height);
  const TSize standard = canvas.TextExtent("Wide");
  canvas.Font.Height = 0;
  EXPECT_EQ(canvas.TextExtent("Wide").cx, standard.cx);
  EXPECT_EQ(canvas.TextExtent("Wide").cy, standard.cy);
  // The smallest int has no positive counterpart, so plainly negating it to get an em size would
  // overflow. Both ends must be limited before they reach the font engine.
  for (int height : {std::numeric_limits<int>::min(), -1000000, 1000000, std::numeric_limits<int>::max()}) {
    canvas.Font.Height = height;
    EXPECT_GT(canvas.TextWidth("W"), 0) << height;
    EXPECT_LE(canvas.TextHeight("W"), 3000) << height;
  }
}

TEST(TextMeasure, ExtentIsWidthAndHeight) {
  TCanvas canvas;
  canvas.Font = MakeFont("Comic Sans MS", -13, fsBold | fsItalic);
  const TSize extent = canvas.TextExtent("Tiko Daub 1.0");
  EXPECT_EQ(extent.cx, canvas.TextWidth("Tiko Daub 1.0"));
  EXPECT_EQ(extent.cy, canvas.TextHeight("Tiko Daub 1.0"));
  // Height depends on the font alone, so even an empty string is one cell high, although its width
  // is 0.
  EXPECT_EQ(canvas.TextHeight(""), extent.cy);
}

// ---------------------------------------------------------------------------------------------
// Drawing

// A white bitmap with the canvas set up for red text on a clear brush.
class TextDrawing : public testing::Test {
 protected:
  TextDrawing() : Bitmap(200, 80) {
    // Treats Bits() as one run of 200 * 80 pixels without padding between rows; the tests that
    // wipe the bitmap between drawings rely on the same layout.
    std::fill_n(Bitmap.Bits(), 200 * 80, kWhite);
    Canvas().Font = MakeFont("Arial", -16);
    Canvas().Brush.Style = bsClear;
  }
  TCanvas& Canvas() { return Bitmap.Canvas(); }

  TPixel At(int x, int y) const { return Bitmap.ScanLine(y)[x]; }

  // The bounding box of the pixels of the given colour (or, with kAny, of any non-white pixel).
  static constexpr TPixel kAny = 0;
  // Grows an empty box by one-pixel squares, so Right and Bottom are exclusive: a single pixel at
  // (3, 4) gives {3, 4, 4, 5}. Without a match the box stays empty. As kAny is 0, a pixel value of
  // 0 cannot be searched for by itself.
  TRect InkBox(TPixel pixel = kAny) const {
    TRect box;
    for (int y = 0; y < Bitmap.Height(); ++y)
      for (int x = 0; x < Bitmap.Width(); ++x)
        if (pixel == kAny ? At(x, y) != kWhite : At(x, y) == pixel) box = box.United({x, y, x + 1, y + 1});
    return box;
  }
  // Matches the exact value, so anti-aliased pixels that are only partly red are not counted as
  // kRed.
  int Count(TPixel pixel) const {
    return static_cast<int>(std::count(Bitmap.Bits(), Bitmap.Bits() + Bitmap.Width() * Bitmap.Height(), pixel));
  }
  // Rows inside [top, bottom) whose pixels over [left, right) all have the colour.
  int FullRows(int left, int right, int top, int bottom, TPixel pixel) const {
    int rows = 0;
    // A single pixel of another value, even a slightly blended one, disqualifies the row.
    for (int y = top; y < bottom; ++y) {
      bool full = true;
      for (int x = left; x < right; ++x) full = full && At(x, y) == pixel;
      rows += full;
    }
    return rows;
  }
  // If inner sticks out on any side, the union becomes larger than outer and the comparison fails;
  // touching edges count as inside.
  static bool Inside(const TRect& inner, const TRect& outer) { return inner.United(outer) == outer; }

  TBitmap Bitmap;
};

const TPixel kRed = PixelFromRGB(clRed);
const TPixel kBlue = PixelFromRGB(clBlue);

TEST_F(TextDrawing, InkStaysInsideTheCell) {
  for (const char* name : kFontNames) {
    // The cast gives both list elements the same type, which a braced list in a range-for needs
    // for its type to be deduced.
    for (TFontStyles style : {0u, unsigned(fsBold)}) {
      // The bitmap lives through the whole test, so ink from the previous font or style would
      // otherwise widen the next box.
      std::fill_n(Bitmap.Bits(), 200 * 80, kWhite);
      Canvas().Font = MakeFont(name, -16, style);
      Canvas().TextOut(20, 10, "Hello, paint!");
      const TSize cell = Canvas().TextExtent("Hello, paint!");
      const TRect ink = InkBox();
      EXPECT_TRUE(Inside(ink, Bounds(20, 10, cell.cx, cell.cy)))
          << name << " style " << style << ": ink " << ink.Left << "," << ink.Top << "-" << ink.Right << ","
          << ink.Bottom << " cell " << cell.cx << "x" << cell.cy;
      // The ink may fall short of the cell by the bearings at both ends, but by fewer than 6
      // pixels; this also rules out text that was not drawn.
      EXPECT_GT(ink.Width(), cell.cx - 6) << name;
      // Anti-aliased: some pixels of full font colour, the rest blended towards it.
      EXPECT_GT(Count(kRed), 0) << name;
      EXPECT_EQ(InkBox(kRed), ink.Intersected(InkBox(kRed))) << name;
    }
  }
}

TEST_F(TextDrawing, EdgesBlendEachChannelTowardsTheFontColour) {
  // Teal-ish ink on a warm background: each channel has its own direction of travel.
  const TPixel background = 0xFFF0A010;  // r F0, g A0, b 10
  std::fill_n(Bitmap.Bits(), 200 * 80, background);
  Canvas().Font.Color = RGB(0x20, 0x40, 0xE0);
  Canvas().TextOut(10, 10, "Soft edges");
  const TPixel ink = PixelFromRGB(RGB(0x20, 0x40, 0xE0));
  int partial = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 200; ++x) {
      const TPixel p = At(x, y);
      // Untouched and fully covered pixels say nothing about blending; only those between the two
      // colours are examined.
      if (p == background || p == ink) continue;
      ++partial;
      // One coverage for all channels: the pixel is background + t * (ink - background).
      const auto channel = [](TPixel v, int shift) { return static_cast<int>(v >> shift & 0xFF); };
      // Red falls from F0 to 20, a wide range that gives a fine estimate of t. A red of 88 yields
      // -104 / -208 = 0.5, so green should be near 70 and blue near 78 (all hex).
      const double t = double(channel(p, 16) - 0xF0) / (0x20 - 0xF0);
      EXPECT_GT(t, 0.0);
      EXPECT_LT(t, 1.0);
      EXPECT_NEAR(channel(p, 8), 0xA0 + t * (0x40 - 0xA0), 1.5) << std::hex << p;
      EXPECT_NEAR(channel(p, 0), 0x10 + t * (0xE0 - 0x10), 1.5) << std::hex << p;
      EXPECT_EQ(p >> 24, 0xFFu);
    }
  // Without a minimum the loop could pass by finding no blended pixels at all.
  EXPECT_GT(partial, 20);
}

TEST_F(TextDrawing, ItalicLeansPastTheAdvanceOnlyToTheRight) {
  Canvas().Font = MakeFont("Comic Sans MS", -16, fsItalic | fsBold);
  Canvas().TextOut(20, 10, "Hello, paint!");
  const TSize cell = Canvas().TextExtent("Hello, paint!");
  const TRect ink = InkBox();
  // Only the right side gets 3 extra pixels for the slant; left, top and bottom must still keep to
  // the cell.
  EXPECT_TRUE(Inside(ink, Bounds(20, 10, cell.cx + 3, cell.cy)));
}

TEST_F(TextDrawing, GlyphsSitOnTheBaseline) {
  // Capitals reach from the baseline up to about 70% of the em; "Hx" has no descender.
  Canvas().TextOut(10, 20, "Hx");
  const TRect ink = InkBox();
  const int baseline = 20 + Canvas().TextHeight("Hx") - 4;  // Liberation Sans -16 has a descent of 4
  // Bottom is exclusive, so equality means the last ink row lies directly above the baseline row.
  EXPECT_EQ(ink.Bottom, baseline);
  EXPECT_NEAR(ink.Height(), 12, 1);
}

TEST_F(TextDrawing, SystemColoursResolve) {
  Canvas().Font.Color = clWindowText;
  Canvas().TextOut(5, 5, "Text");
  // The expected value goes through PixelFromColor, because a system colour stands for a palette
  // entry and not for RGB components of its own.
  EXPECT_GT(Count(PixelFromColor(clWindowText)), 10);
}

TEST_F(TextDrawing, SolidBrushFillsTheCellClearBrushLeavesIt) {
  Canvas().Brush.Style = bsSolid;
  Canvas().Brush.Color = clBlue;
  Canvas().TextOut(30, 20, "Hi there");
  const TSize cell = Canvas().TextExtent("Hi there");
  const TRect cellRect = Bounds(30, 20, cell.cx, cell.cy);
  // With a blue brush the whole cell differs from white, so the ink box must equal the cell
  // exactly, neither smaller nor spilling over.
  EXPECT_EQ(InkBox(), cellRect);
  EXPECT_EQ(At(cellRect.Left, cellRect.Top), kBlue);
  EXPECT_EQ(At(cellRect.Right - 1, cellRect.Bottom - 1), kBlue);
  EXPECT_GT(Count(kRed), 20);

  std::fill_n(Bitmap.Bits(), 200 * 80, kWhite);
  // The brush colour stays blue on purpose of the check: no blue pixel may appear, which shows
  // that the style alone turns the fill off.
  Canvas().Brush.Style = bsClear;
  Canvas().TextOut(30, 20, "Hi there");
  EXPECT_EQ(Count(kBlue), 0);
  EXPECT_EQ(At(cellRect.Left, cellRect.Top), kWhite);
  EXPECT_GT(Count(kRed), 20);
}

TEST_F(TextDrawing, UnderlineAndStrikeOutAreFullRows) {
  // Measured once without a line style and reused below, which is valid because underline and
  // strike-out do not change the width.
  const TSize cell = Canvas().TextExtent("Hello");
  Canvas().TextOut(10, 10, "Hello");
  // Letters alone never fill a row across the whole word.
  EXPECT_EQ(FullRows(10, 10 + cell.cx, 10, 10 + cell.cy, kRed), 0);

  struct {
    TFontStyles Style;
    // Half-open row ranges that do not overlap: the underline belongs in the last 5 rows, the
    // strike-out between row 3 and the start of those 5. A line at the other's place fails.
    int Top, Bottom;  // where the rows must lie, relative to the cell
  } cases[] = {{fsUnderline, cell.cy - 5, cell.cy}, {fsStrikeOut, 3, cell.cy - 5}};
  for (const auto& c : cases) {
    std::fill_n(Bitmap.Bits(), 200 * 80, kWhite);
    Canvas().Font.Style = c.Style;
    Canvas().TextOut(10, 10, "Hello");
    EXPECT_GE(FullRows(10, 10 + cell.cx, 10 + c.Top, 10 + c.Bottom, kRed), 1) << c.Style;
    EXPECT_TRUE(Inside(InkBox(), Bounds(10, 10, cell.cx, cell.cy))) << c.Style;
  }
}

TEST_F(TextDrawing, ClipsAtTheClipRectangleAndTheSurface) {
  Canvas().SetClipRect({0, 0, 40, 80});
  Canvas().TextOut(20, 10, "Wide text here");
  EXPECT_LE(InkBox().Right, 40);
  // Guards against a clip that removes everything, which would satisfy the limit above as well.
  EXPECT_GT(Count(kRed), 5);

  // Text hanging over every edge of the bitmap.
  Canvas().ResetClipRect();
  Canvas().Font.Height = -40;
  // The negative origin begins left of and above the bitmap, while the next call runs over its
  // right and bottom edges; glyph rows and columns outside must be skipped, not written.
  Canvas().TextOut(-30, -15, "WWWWWWWWWWWW");
  Canvas().TextOut(150, 60, "WWWWWWWWWWWW");
  EXPECT_EQ(InkBox(), Bitmap.BoundsRect().Intersected(InkBox()));
}

TEST_F(TextDrawing, ReportsTheTouchedAreaInSurfaceCoordinates) {
  TCanvas canvas;
  // The origin shifts drawing: canvas point (5, 5) lands on bitmap pixel (55, 25), and the clip
  // {0, 0, 60, 40} becomes {50, 20, 110, 60} on the surface.
  canvas.SetSurface(&Bitmap, {50, 20});
  canvas.SetClipRect({0, 0, 60, 40});
  // A separate canvas has its own font and brush, so the fixture's settings must be carried over
  // by hand.
  canvas.Font = Canvas().Font;
  canvas.Brush.Style = bsClear;
  canvas.TextOut(5, 5, "Label text that is long");
  // Taking the area also clears it; the empty result at the end depends on this first call having
  // removed the label's area.
  const TRect touched = canvas.TakeChanged();
  ASSERT_FALSE(touched.IsEmpty());
  EXPECT_TRUE(Inside(InkBox(), touched));
  EXPECT_TRUE(Inside(touched, {50, 20, 110, 60}));
  EXPECT_EQ(InkBox().Left, 55 + 1);  // 'L' has a one-pixel left bearing at this size

  // Lies outside the clip rectangle, so nothing is touched and nothing may be reported.
  canvas.TextOut(100, 100, "Outside");
  EXPECT_TRUE(canvas.TakeChanged().IsEmpty());
}

TEST_F(TextDrawing, MovesThePenPastTheText) {
  Canvas().TextOut(7, 9, "Pen");
  // Only x advances, by the text width; y stays at the top of the cell, so a following TextOut at
  // PenPos would continue the line.
  EXPECT_EQ(Canvas().PenPos, Point(7 + Canvas().TextWidth("Pen"), 9));
}

// ---------------------------------------------------------------------------------------------
// DrawText

struct TAlignCase {
  unsigned Format;
  // Besides -1, Left and Top may be -2, which asks for centring; the expected edge is then worked
  // out from the size of the ink.
  int Left, Right;  // where the ink's left and right edges must lie (+-2 pixels), -1: anywhere
  int Top, Bottom;  // the same for the ink's top and bottom
};

class DrawTextAlign : public TextDrawing, public testing::WithParamInterface<TAlignCase> {};

TEST_P(DrawTextAlign, PlacesTheInk) {
  const TAlignCase& c = GetParam();
  // The centre of this rectangle is (100, 40), the source of the numbers in the centring checks
  // below.
  TRect rect{20, 10, 180, 70};
  Canvas().Font = MakeFont("Arial", -16);
  const int height = DrawText(Canvas(), "HHH", rect, c.Format);
  // The return value is the height of the text and not a position, so it stays one line whatever
  // the alignment.
  EXPECT_EQ(height, Canvas().TextHeight("HHH"));
  const TRect ink = InkBox();
  const int h = ink.Height();
  const int w = ink.Width();
  const auto check = [&](int expected, int actual, const char* what) {
    // Skips both -1 and -2, which is why centring needs separate handling after the plain checks.
    if (expected >= 0) {
      EXPECT_NEAR(actual, expected, 2) << what << " format " << c.Format;
    }
  };
  check(c.Left, ink.Left, "left");
  check(c.Right, ink.Right, "right");
  // For ink 12 rows high, centring expects the top at 40 - 6 = 34. The bottom-aligned case expects
  // 66, as the cell ends at 70 and 4 rows of descent lie below the capitals.
  check(c.Top == -2 ? 40 - h / 2 : c.Top, ink.Top, "top");
  check(c.Bottom, ink.Bottom, "bottom");
  if (c.Left == -2) check(100 - w / 2, ink.Left, "centre");
}

// Capitals of Liberation Sans -16 start 3 rows below the cell top.
INSTANTIATE_TEST_SUITE_P(Formats, DrawTextAlign,
                         testing::Values(TAlignCase{DT_LEFT, 21, -1, 13, -1}, TAlignCase{DT_RIGHT, -1, 179, 13, -1},
                                         TAlignCase{DT_CENTER, -2, -1, 13, -1},
                                         TAlignCase{DT_CENTER | DT_VCENTER | DT_SINGLELINE, -2, -1, -2, -1},
                                         TAlignCase{DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, -1, 179, -1, 66}));

TEST_F(TextDrawing, CentresEachLineOnItsOwn) {
  TRect rect{0, 0, 200, 80};
  DrawText(Canvas(), "HHHHHHHH\nH", rect, DT_CENTER);
  const int line = Canvas().TextHeight("H");
  TRect first, second;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 200; ++x)
      if (At(x, y) != kWhite) (y < line ? first : second) = (y < line ? first : second).United({x, y, x + 1, y + 1});
  // Left + Right is twice the centre, so 200 means centred on 100 without halving and rounding.
  EXPECT_NEAR(first.Left + first.Right, 200, 3);
  EXPECT_NEAR(second.Left + second.Right, 200, 3);
  // If the block were centred as a whole, both lines would start at the same x; the single H has
  // to start well to the right.
  EXPECT_GT(second.Left, first.Left + 20);
}

TEST_F(TextDrawing, CalcRectMeasuresWithoutDrawing) {
  const int line = Canvas().TextHeight("x");
  struct {
    const char* Text;
    unsigned Format;
    // Matters only for wrapping. At 5 pixels no word fits, so "Paint and draw" takes three lines,
    // one per word, and the widest is "Paint".
    int Width;  // of the rectangle passed in
    int Lines;
    int Widest;  // -1: the text's own width
  } cases[] = {
      {"", 0, 100, 0, 0},
      {"Paint", 0, 100, 1, -1},
      {"Paint\nand draw", 0, 100, 2, Canvas().TextWidth("and draw")},
      {"Paint and draw", DT_WORDBREAK, 1000, 1, -1},
      {"Paint and draw", DT_WORDBREAK, Canvas().TextWidth("Paint and") + 1, 2, Canvas().TextWidth("Paint and")},
      {"Paint and draw", DT_WORDBREAK, 5, 3, Canvas().TextWidth("Paint")},
      {"Paint and draw", DT_WORDBREAK | DT_SINGLELINE, 5, 1, -1},
      {"&Paint", 0, 100, 1, Canvas().TextWidth("Paint")},
      {"&&Paint", 0, 100, 1, Canvas().TextWidth("&Paint")},
      {"&Paint", DT_NOPREFIX, 100, 1, Canvas().TextWidth("&Paint")},
  };
  for (const auto& c : cases) {
    // The height of 5 is deliberately wrong, so the result shows that the call replaced the height
    // too.
    TRect rect = Bounds(10, 20, c.Width, 5);
    // DT_CENTER is added to show that measuring keeps the left and top corner and moves only the
    // right and bottom edges.
    const int height = DrawText(Canvas(), c.Text, rect, c.Format | DT_CALCRECT | DT_CENTER);
    const int widest = c.Widest < 0 ? Canvas().TextWidth(c.Text) : c.Widest;
    EXPECT_EQ(height, c.Lines * line) << c.Text;
    EXPECT_EQ(rect, Bounds(10, 20, widest, c.Lines * line)) << c.Text << " format " << c.Format;
  }
  // Checked once after all cases, since ink from any of them would still be there.
  EXPECT_EQ(InkBox(), TRect{});
}

TEST_F(TextDrawing, WordBreakDrawsMoreLinesInANarrowRect) {
  TRect wide{0, 0, 200, 80};
  DrawText(Canvas(), "big red ball", wide, DT_WORDBREAK);
  const int wideRows = InkBox().Height();
  std::fill_n(Bitmap.Bits(), 200 * 80, kWhite);
  TRect narrow{0, 0, 40, 80};
  DrawText(Canvas(), "big red ball", narrow, DT_WORDBREAK);
  // Three words in 40 pixels need three lines, two more than the wide rectangle; 4 pixels of slack
  // allow for letters of different heights at the top and bottom.
  EXPECT_GT(InkBox().Height(), wideRows + 2 * Canvas().TextHeight("x") - 4);
  EXPECT_LE(InkBox().Right, 40);
}

TEST_F(TextDrawing, PrefixUnderlinesOneCharacter) {
  TRect rect{10, 10, 190, 70};
  DrawText(Canvas(), "&Hi", rect, DT_LEFT);
  const int line = Canvas().TextHeight("H");
  // The span leaves out one pixel at each end of the H's advance.
  const int underH = FullRows(11, 10 + Canvas().TextWidth("H") - 1, 10, 10 + line, kRed);
  EXPECT_GE(underH, 1);
  EXPECT_EQ(FullRows(11, 10 + Canvas().TextWidth("Hi") - 1, 10, 10 + line, kRed), 0);  // not under 'i'

  std::fill_n(Bitmap.Bits(), 200 * 80, kWhite);
  DrawText(Canvas(), "&Hi", rect, DT_LEFT | DT_NOPREFIX);
  const TRect ampersand = InkBox();
  EXPECT_EQ(FullRows(11, 10 + Canvas().TextWidth("H") - 1, 10, 10 + line, kRed), 0);
  // With DT_NOPREFIX the ampersand is drawn, so the ink is about as wide as all three characters.
  EXPECT_NEAR(ampersand.Width(), Canvas().TextWidth("&Hi"), 3);
}

TEST_F(TextDrawing, TabsMoveToStops) {
  TRect rect{0, 0, 200, 80};
  for (const char* text : {"\tH", "i\tH", "ii\tH"}) {
    std::fill_n(Bitmap.Bits(), 200 * 80, kWhite);
    // DT_CALCRECT rewrites the rectangle it is given, so it works on a copy and the drawing call
    // still gets the full one.
    TRect measured = rect;
    DrawText(Canvas(), text, measured, DT_EXPANDTABS | DT_CALCRECT);
    // What remains after taking off the H is the x position the tab moved to.
    const int stop = measured.Width() - Canvas().TextWidth("H");
    EXPECT_GT(stop, Canvas().TextWidth("ii")) << text;
    DrawText(Canvas(), text, rect, DT_EXPANDTABS);
    EXPECT_EQ(InkBox().Right, measured.Right - 1) << text;  // "H" ends one pixel inside its advance
  }
  TRect a = rect, b = rect;
  DrawText(Canvas(), "\tH", a, DT_EXPANDTABS | DT_CALCRECT);
  DrawText(Canvas(), "ii\tH", b, DT_EXPANDTABS | DT_CALCRECT);
  // Different text before the tab still ends at the same stop, so both rectangles must be
  // identical.
  EXPECT_EQ(a, b);
}

TEST_F(TextDrawing, ClipsToTheRectUnlessNoClip) {
  Canvas().Brush.Style = bsSolid;
  Canvas().Brush.Color = clBlue;
  TRect rect{20, 20, 60, 30};
  DrawText(Canvas(), "Long label text", rect, DT_LEFT);
  // The text is wider than 40 pixels and taller than 10, so the blue fill reaches the clip on all
  // sides and its box shows the rectangle exactly.
  EXPECT_EQ(InkBox(), rect);

  std::fill_n(Bitmap.Bits(), 200 * 80, kWhite);
  DrawText(Canvas(), "Long label text", rect, DT_LEFT | DT_NOCLIP);
  // Without clipping the fill covers the whole cell from the rectangle's top-left corner, past its
  // right and bottom edges.
  EXPECT_EQ(InkBox(kBlue), Bounds(20, 20, Canvas().TextWidth("Long label text"), Canvas().TextHeight("L")));
}

TEST_F(TextDrawing, MultipleLinesStackByTheCellHeight) {
  TRect rect{0, 0, 200, 80};
  const int line = Canvas().TextHeight("H");
  EXPECT_EQ(DrawText(Canvas(), "H\r\nH\nH", rect, DT_LEFT), 3 * line);
  // Three capitals of the same height, each a line below the one before.
  int runs = 0;
  bool inside = false;
  for (int y = 0; y < 80; ++y) {
    bool ink = false;
    for (int x = 0; x < 30; ++x) ink = ink || At(x, y) != kWhite;
    // Counts a run only where ink begins after an empty row, so each letter adds one however many
    // rows it has.
    runs += ink && !inside;
    inside = ink;
  }
  EXPECT_EQ(runs, 3);
  // From the top of the first H to the bottom of the third are two line steps plus the 12 rows of
  // a capital.
  EXPECT_EQ(InkBox().Bottom - InkBox().Top, 2 * line + 12);
}

}  // namespace
