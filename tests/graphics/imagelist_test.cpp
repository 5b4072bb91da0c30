/*
 * Checks a list of equally sized images: the order kept through edits, the fitting of other sizes,
 * drawing by index, and handing a bitmap over instead of copying it. The order tests fill each
 * image with one colour and read the list back as a string of colour letters, while the others
 * compare whole pictures as text.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"
#include "tests/graphics/PixelArt.h"

namespace {

// Returns the bitmap it was given, so one bitmap can be repainted inside each call. That works
// because the list keeps its own copy of what is added.
TBitmap& Solid(TBitmap& b, TColor color, int w = 2, int h = 2) {
  b.SetSize(w, h);
  b.Canvas().Brush.Color = color;
  b.Canvas().FillRect(b.BoundsRect());
  return b;
}

// One pixel per image is enough, provided each image is a single colour.
std::string Contents(const TImageList& list) {
  std::string s;
  for (int i = 0; i < list.Count(); ++i) {
    TBitmap b;
    list.GetBitmap(i, b);
    s += ArtChar(b.Canvas().Pixels(0, 0));
  }
  return s;
}

}  // namespace

TEST(ImageList, AddInsertDeleteReplaceKeepOrder) {
  TImageList list(2, 2);
  TBitmap b;
  EXPECT_EQ(list.Add(Solid(b, clRed)), 0);
  list.Add(Solid(b, clBlue));
  list.Add(Solid(b, clLime));
  EXPECT_EQ(Contents(list), "rbg");
  list.Insert(1, Solid(b, clBlack));
  EXPECT_EQ(Contents(list), "r#bg");
  list.Delete(3);
  EXPECT_EQ(Contents(list), "r#b");
  list.Replace(0, Solid(b, clWhite));
  EXPECT_EQ(Contents(list), ".#b");
  // With three images, 7 and -1 are out of range: both calls do nothing.
  list.Delete(7);
  list.Replace(-1, b);
  EXPECT_EQ(list.Count(), 3);
}

TEST(ImageList, ImagesTakeTheListSizeCroppedOrPaddedWithWhite) {
  TImageList list(3, 2);
  TBitmap big, small;
  FromArt(big, "#r#r\nbgbg\n####");
  FromArt(small, "#");
  list.Add(big);
  list.Add(small);
  // Starts at another size to show that GetBitmap resizes its target to 3 x 2.
  TBitmap out(9, 9);
  list.GetBitmap(0, out);
  EXPECT_EQ(Art(out), "#r#\nbgb");
  list.GetBitmap(1, out);
  EXPECT_EQ(Art(out), "#..\n...");
}

TEST(ImageList, DrawPutsTheImageAtThePointAndNothingForABadIndex) {
  TImageList list(2, 1);
  TBitmap b;
  FromArt(b, "#r");
  list.Add(b);
  TBitmap target(4, 2);
  list.Draw(target.Canvas(), 1, 1, 0);
  // The list holds one image, so index 1 is just past its end.
  list.Draw(target.Canvas(), 0, 0, 1);
  list.Draw(target.Canvas(), 0, 0, -1);
  EXPECT_EQ(Art(target), "....\n.#r.");
  // With false as the last argument the black pixel comes out neither black nor left white.
  list.Draw(target.Canvas(), 0, 0, 0, false);
  EXPECT_NE(target.Canvas().Pixels(0, 0), clBlack);
  EXPECT_NE(target.Canvas().Pixels(0, 0), clWhite);
}

TEST(ImageList, TakingAnImageGivesWhatCopyingGives) {
  TImageList list(3, 2);
  TBitmap fits, other, copied;
  FromArt(fits, "#r#\nbgb");
  FromArt(copied, "#r#\nbgb");
  FromArt(other, "#r#r\nbgbg\n####");
  EXPECT_EQ(list.AddTaking(fits), 0);
  EXPECT_TRUE(fits.Empty());  // taken over
  list.Add(copied);
  EXPECT_EQ(list.AddTaking(other), 2);
  EXPECT_EQ(Art(other), "#r#r\nbgbg\n####");  // another size: copied, left as it was
  TBitmap out;
  // Taken, copied and cropped from 4 x 3: all three images must read the same.
  for (int i = 0; i < 3; ++i) {
    list.GetBitmap(i, out);
    EXPECT_EQ(Art(out), "#r#\nbgb") << i;
  }
  // The emptied bitmap takes a new picture as any other.
  fits.SetSize(3, 2);
  EXPECT_EQ(fits.Width(), 3);
}
