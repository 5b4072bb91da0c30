// The pattern holder: its default tile, the colour substitution, the screen-sized pattern and
// when it is rebuilt.
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/decor/PatternHolder.h"
#include "controls/decor/PatternTiles.h"
#include "tests/decor/DecorFixture.h"

namespace {

TColor TileColor(const TBitmap& tile, int x, int y) { return tile.Canvas().Pixels(x, y); }

// Marks the screen pattern so that a rebuild can be told from no rebuild: a rebuild puts the
// tile's own colour back at (0, 0).
constexpr TPixel Mark = 0xFF123456;
void MarkScreenPattern(const TPatternHolder& holder) {
  const_cast<TBitmap&>(holder.ScreenPattern()).ScanLine(0)[0] = Mark;
}
bool ScreenPatternRebuilt(const TPatternHolder& holder) { return holder.ScreenPattern().ScanLine(0)[0] != Mark; }

// Pixel (x, y) of the screen pattern is pixel (x mod width, y mod height) of the work tile,
// over the whole screen. Returns the first point where that fails, or (-1, -1).
TPoint FirstMismatchWithTile(const TPatternHolder& holder) {
  const TBitmap& tile = holder.WorkTile();
  const TBitmap& screen = holder.ScreenPattern();
  for (int y = 0; y < screen.Height(); ++y)
    for (int x = 0; x < screen.Width(); ++x)
      if (screen.ScanLine(y)[x] != tile.ScanLine(y % tile.Height())[x % tile.Width()]) return {x, y};
  return {-1, -1};
}

}  // namespace

using PatternHolderTest = TDecorTest;

TEST_F(PatternHolderTest, StartsWithTheStippleTileOfSilverAndGrayWithTheStandardColourTable) {
  TPatternHolder holder(Form);
  const TBitmap& tile = holder.Pattern();
  ASSERT_EQ(tile.Width(), 150);
  ASSERT_EQ(tile.Height(), 150);
  EXPECT_EQ(tile.PixelFormat, pf4bit);
  EXPECT_EQ(tile.Palette.size(), 16u);
  int silver = 0, gray = 0;
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 150; ++x) {
      const TColor c = TileColor(tile, x, y);
      silver += c == clSilver;
      gray += c == clGray;
    }
  EXPECT_EQ(silver + gray, 150 * 150);
  EXPECT_GT(gray, 0);
  EXPECT_GT(silver, gray);
  EXPECT_TRUE(holder.Enabled());
  EXPECT_FALSE(holder.PatternOff());
  EXPECT_EQ(holder.Color(), clNone);
  EXPECT_EQ(holder.SubstColor(), clNone);
}

TEST_F(PatternHolderTest, ScreenPatternIsTheTileRepeatedFromTheTopLeftCornerOverTheWholeScreen) {
  TPatternHolder holder(Form);
  ASSERT_EQ(holder.ScreenPattern().Width(), ScreenWidth);
  ASSERT_EQ(holder.ScreenPattern().Height(), ScreenHeight);
  EXPECT_EQ(FirstMismatchWithTile(holder), (TPoint{-1, -1}));

  // The wood tile is 96 x 96 and true-colour; neither screen side is a multiple of it.
  TBitmap wood;
  ASSERT_TRUE(LoadWoodResource(wood));
  ASSERT_EQ(wood.Width(), 96);
  ASSERT_EQ(wood.Height(), 96);
  EXPECT_EQ(wood.PixelFormat, pf24bit);
  holder.SetPattern(wood);
  EXPECT_EQ(FirstMismatchWithTile(holder), (TPoint{-1, -1}));
  EXPECT_EQ(holder.ScreenPattern().ScanLine(ScreenHeight - 1)[ScreenWidth - 1],
            wood.ScanLine((ScreenHeight - 1) % 96)[(ScreenWidth - 1) % 96]);
}

TEST_F(PatternHolderTest, SubstitutionReplacesExactlyTheSubstColourInTileAndScreenPattern) {
  struct TCase {
    TColor Subst, Color;
    TColor SilverBecomes, GrayBecomes;
  };
  const TCase cases[] = {
      {clSilver, clRed, clRed, clGray},
      {clGray, clBlue, clSilver, clBlue},
      {clSilver, clNone, clSilver, clGray},              // no substitution
      {clNone, clRed, clSilver, clGray},                 // no substitution
      {clBtnFace, clRed, clSilver, clGray},              // a system colour never matches a pixel
      {clSilver, clBtnHighlight, clWhite, clGray},       // a system colour is written as its RGB
      {clSilver, RGB(0xF0, 0x10, 0x10), clRed, clGray},  // the nearest colour of the table
  };
  TBitmap original;
  ASSERT_TRUE(LoadPatternResource(original));
  for (const TCase& c : cases) {
    TPatternHolder holder(Form);
    holder.SetSubstColor(c.Subst);
    holder.SetColor(c.Color);
    SCOPED_TRACE(testing::Message() << std::hex << "subst " << c.Subst << " color " << c.Color);
    int wrong = 0;
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 150; ++x) {
        const TColor expected = TileColor(original, x, y) == clSilver ? c.SilverBecomes : c.GrayBecomes;
        wrong += TileColor(holder.WorkTile(), x, y) != expected;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(FirstMismatchWithTile(holder), (TPoint{-1, -1}));
    // The tile as supplied is never changed.
    EXPECT_EQ(std::equal(original.Bits(), original.Bits() + 150 * 150, holder.Pattern().Bits()), true);
  }
}

TEST_F(PatternHolderTest, SettingAColourToItsValueRebuildsOnlyWhileLoading) {
  TPatternHolder holder(Form);
  holder.SetSubstColor(clSilver);
  holder.SetColor(clRed);

  MarkScreenPattern(holder);
  holder.SetColor(clRed);
  holder.SetSubstColor(clSilver);
  EXPECT_FALSE(ScreenPatternRebuilt(holder));

  holder.SetColor(clBlue);
  EXPECT_TRUE(ScreenPatternRebuilt(holder));
  MarkScreenPattern(holder);
  holder.SetSubstColor(clGray);
  EXPECT_TRUE(ScreenPatternRebuilt(holder));

  // A form file sets every stored property; each setting rebuilds, even to the same value.
  holder.BeginLoading();
  MarkScreenPattern(holder);
  holder.SetColor(clBlue);
  EXPECT_TRUE(ScreenPatternRebuilt(holder));
  MarkScreenPattern(holder);
  holder.SetSubstColor(clGray);
  EXPECT_TRUE(ScreenPatternRebuilt(holder));
  holder.Loaded();
  MarkScreenPattern(holder);
  holder.SetColor(clBlue);
  EXPECT_FALSE(ScreenPatternRebuilt(holder));
}

TEST_F(PatternHolderTest, BuildWithoutForceKeepsAScreenWidePattern) {
  TPatternHolder holder(Form);
  MarkScreenPattern(holder);
  holder.BuildScreenPattern(false);
  EXPECT_FALSE(ScreenPatternRebuilt(holder));
  holder.BuildScreenPattern(true);
  EXPECT_TRUE(ScreenPatternRebuilt(holder));
}

TEST_F(PatternHolderTest, AnEmptyTileKeepsThePatternItHad) {
  TPatternHolder holder(Form);
  TBitmap empty;
  holder.SetPattern(empty);
  EXPECT_TRUE(holder.Pattern().Empty());
  ASSERT_EQ(holder.ScreenPattern().Width(), ScreenWidth);
  TBitmap stipple;
  ASSERT_TRUE(LoadPatternResource(stipple));
  EXPECT_EQ(holder.ScreenPattern().ScanLine(151)[152], stipple.ScanLine(1)[2]);
}

TEST_F(PatternHolderTest, DisablingSwitchesDrawingOffForGoodAndFreezesTheTile) {
  TPatternHolder holder(Form);
  holder.SetSubstColor(clSilver);
  holder.SetColor(clRed);
  holder.SetEnabled(false);
  EXPECT_TRUE(holder.PatternOff());

  // Changes while disabled are stored but not applied.
  MarkScreenPattern(holder);
  holder.SetColor(clBlue);
  EXPECT_EQ(holder.Color(), clBlue);
  EXPECT_FALSE(ScreenPatternRebuilt(holder));
  int blue = 0;
  for (int x = 0; x < 150; ++x) blue += TileColor(holder.WorkTile(), x, 0) == clBlue;
  EXPECT_EQ(blue, 0);

  holder.SetEnabled(true);
  EXPECT_TRUE(holder.Enabled());
  EXPECT_TRUE(holder.PatternOff());

  // Nothing is drawn any more.
  TBitmap target(10, 10);
  target.Canvas().Brush.Color = clLime;
  target.Canvas().FillRect(target.BoundsRect());
  Form->Show();
  holder.DrawPattern(Form, target.Canvas(), target.BoundsRect());
  EXPECT_EQ(target.Canvas().Pixels(3, 3), clLime);
}
