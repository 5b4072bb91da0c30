/*
 * Small pictures are written as text through FromArt, changed through TBitmap or its canvas, and
 * read back through Art, so a failed check shows the whole picture. The tests follow the pixels
 * through resizing, copying, exchanging and a move into a pixel store, whose list of live blocks
 * shows where they are and when they are released. The last two tests cover colours: how system
 * colours resolve to RGB, and what a bitmap with a colour table stores for a colour written to it.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "tests/graphics/PixelArt.h"
#include "tests/support/CountingPixelStore.h"

TEST(Bitmap, NewBitmapIsWhite) {
  TBitmap b(3, 2);
  EXPECT_EQ(Art(b), "...\n...");
}

// Growing 2x2 to 3x3 turns the new right column and bottom row blue, the brush colour at that
// moment; shrinking cuts from the right and the bottom.
TEST(Bitmap, ResizeKeepsPixelsThatFitAndFillsNewAreaWithBrush) {
  TBitmap b;
  FromArt(b, "#r\nbg");
  b.Canvas().Brush.Color = clBlue;
  b.SetSize(3, 3);
  EXPECT_EQ(Art(b), "#rb\nbgb\nbbb");
  b.SetWidth(1);
  EXPECT_EQ(Art(b), "#\nb\nb");
  b.SetHeight(2);
  EXPECT_EQ(Art(b), "#\nb");
}

TEST(Bitmap, SizeZeroThenBackGivesBlankInBrushColour) {
  for (bool viaWidth : {true, false}) {
    TBitmap b;
    FromArt(b, "##\n##");
    if (viaWidth) {
      // The height stays 2 here, so setting the width alone brings back a 2x2 picture.
      b.SetWidth(0);
      EXPECT_TRUE(b.Empty());
      b.SetWidth(2);
    } else {
      b.SetSize(0, 0);
      b.SetSize(2, 2);
    }
    // The black pixels are gone for good; the blank is white because the brush was left at its
    // default.
    EXPECT_EQ(Art(b), "..\n..") << viaWidth;
  }
}

TEST(Bitmap, AssignIsAnIndependentCopy) {
  TBitmap a, b(5, 5);
  FromArt(a, "#r\nbg");
  a.PixelFormat = pf4bit;
  a.Palette = {clBlack, clWhite};
  a.AlphaChannel = true;
  b.Assign(a);
  EXPECT_EQ(Art(b), "#r\nbg");
  EXPECT_EQ(b.PixelFormat, pf4bit);
  EXPECT_EQ(b.Palette, a.Palette);
  EXPECT_TRUE(b.AlphaChannel);
  // Changing the source after the copy would show up in b if the two shared pixels.
  a.Canvas().SetPixels(0, 0, clWhite);
  EXPECT_EQ(Art(b), "#r\nbg");
}

TEST(Bitmap, ExchangeSwapsPicturesButEachKeepsItsCanvas) {
  TBitmap a, b;
  FromArt(a, "#");
  FromArt(b, "rr\nrr");
  b.Canvas().Brush.Color = clBlue;
  TCanvas* canvasA = &a.Canvas();
  a.Exchange(b);
  EXPECT_EQ(Art(a), "rr\nrr");
  EXPECT_EQ(Art(b), "#");
  EXPECT_EQ(&a.Canvas(), canvasA);
  EXPECT_EQ(a.Canvas().Surface(), &a);
  EXPECT_EQ(b.Canvas().Brush.Color, clBlue);
  // Drawing through each canvas reaches the picture its bitmap now holds.
  a.Canvas().FillRect(a.BoundsRect());
  // The brushes stayed behind in the exchange: a fills its new 2x2 picture with white, b its
  // single pixel with blue.
  b.Canvas().FillRect(b.BoundsRect());
  EXPECT_EQ(Art(a), "..\n..");
  EXPECT_EQ(Art(b), "b");
}

TEST(Bitmap, PixelsKeptInAStoreStayThereThroughEveryChangeOfSize) {
  TCountingStore store;
  {
    TBitmap b;
    FromArt(b, "#r\nbg");
    b.KeepPixelsIn(&store);
    EXPECT_EQ(b.PixelStore(), &store);
    EXPECT_TRUE(store.Holds(b));
    EXPECT_EQ(Art(b), "#r\nbg");
    b.SetSize(3, 3);
    EXPECT_TRUE(store.Holds(b));
    EXPECT_EQ(store.Live.size(), 1u);
    EXPECT_EQ(Art(b), "#r.\nbg.\n...");
    // An empty bitmap holds no block but remembers its store, so the next SetSize allocates there
    // again.
    b.SetSize(0, 0);
    EXPECT_TRUE(store.Live.empty());
    b.SetSize(2, 1);
    EXPECT_TRUE(store.Holds(b));
    // Back to the process's own memory, the store's block released.
    b.Canvas().SetPixels(0, 0, clRed);
    b.KeepPixelsIn(nullptr);
    EXPECT_TRUE(store.Live.empty());
    EXPECT_EQ(Art(b), "r.");
    // The pixels go back into the store so that the destructor at the end of the scope has a block
    // to release.
    b.KeepPixelsIn(&store);
  }
  EXPECT_TRUE(store.Live.empty());
}

// The undo copy and the pictures exchanged with the drawing are assigned and exchanged: a copy
// stays where its destination keeps pixels, an exchange takes the pictures' places with them.
TEST(Bitmap, AssignKeepsTheDestinationsStoreAndExchangeTakesItsOwn) {
  // Declared before the bitmaps, so it is destroyed after them.
  TCountingStore store;
  TBitmap stored, plain;
  stored.KeepPixelsIn(&store);
  FromArt(stored, "##\n##");
  FromArt(plain, "r");
  plain.Assign(stored);
  EXPECT_EQ(plain.PixelStore(), nullptr);
  EXPECT_FALSE(store.Holds(plain));
  EXPECT_EQ(Art(plain), "##\n##");
  FromArt(plain, "g");
  stored.Assign(plain);
  EXPECT_TRUE(store.Holds(stored));
  EXPECT_EQ(Art(stored), "g");
  stored.Exchange(plain);
  EXPECT_EQ(plain.PixelStore(), &store);
  EXPECT_TRUE(store.Holds(plain));
  EXPECT_EQ(stored.PixelStore(), nullptr);
  // The exchange left the store's one block with plain, so emptying plain must empty the store.
  plain.SetSize(0, 0);
  EXPECT_TRUE(store.Live.empty());
}

// Values read 0xBBGGRR, so clRed is 0x0000FF; a plain colour loses its top byte, 0x12345678
// becoming 0x345678.
TEST(Color, SystemColoursResolveThroughTheFixedTable) {
  const struct {
    TColor in, rgb;
  } cases[] = {
      {clBtnFace, 0xC0C0C0},    {clBtnShadow, 0x808080}, {clBtnHighlight, 0xFFFFFF},
      {cl3DDkShadow, 0x404040}, {clWindow, 0xFFFFFF},    {clWindowText, 0x000000},
      {clHighlight, 0x800000},  {clRed, 0x0000FF},       {0x12345678, 0x345678},
  };
  for (const auto& c : cases) EXPECT_EQ(ColorToRGB(c.in), c.rgb) << std::hex << c.in;
  EXPECT_NE(ColorToRGB(cl3DLight), ColorToRGB(cl3DDkShadow));
}

// The entry closest to the written colour is expected: (120, 130, 140) is 8, 2 and 12 away from
// gray's 128s.
TEST(Color, SetPixelsSnapsToTheColourTableOfIndexedBitmaps) {
  TBitmap b(4, 1);
  b.PixelFormat = pf4bit;
  b.Palette = {clBlack, clWhite, clRed, clGray};
  const struct {
    TColor written, stored;
  } cases[] = {
      {RGB(250, 10, 10), clRed}, {RGB(20, 20, 20), clBlack}, {RGB(120, 130, 140), clGray}, {clBtnHighlight, clWhite}};
  for (const auto& c : cases) {
    b.Canvas().SetPixels(0, 0, c.written);
    EXPECT_EQ(b.Canvas().Pixels(0, 0), c.stored) << std::hex << c.written;
  }
  // Without a colour table, and for a system colour, the plain RGB is stored.
  TBitmap plain(1, 1);
  plain.Canvas().SetPixels(0, 0, RGB(120, 130, 140));
  EXPECT_EQ(plain.Canvas().Pixels(0, 0), RGB(120, 130, 140));
  plain.Canvas().SetPixels(0, 0, clBtnFace);
  // Reading back gives the resolved RGB, not the system colour constant that was written.
  EXPECT_EQ(plain.Canvas().Pixels(0, 0), 0xC0C0C0u);
}
