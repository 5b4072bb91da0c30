// Picture resources drawn at the size a window shows them, and what a window is left with when
// a name gives no picture.
#include "resources/ResourcePicture.h"

#include <gtest/gtest.h>

namespace {

// Pixels of bitmap that are not plain white: something was drawn.
int DrawnPixels(const TBitmap& bitmap) {
  int drawn = 0;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      if ((bitmap.ScanLine(y)[x] & 0x00FFFFFFu) != 0x00FFFFFFu && (bitmap.ScanLine(y)[x] >> 24) != 0) ++drawn;
  return drawn;
}

TEST(ResourcePicture, DrawsAtTheAskedSize) {
  struct TCase {
    const char* Name;
    int Width, Height;
    int ExpectedWidth, ExpectedHeight;
  };
  const TCase cases[] = {
      {"GLYPH_PEN", 40, 40, 40, 40},     // a tool button
      {"GLYPH_WIDTH5", 44, 22, 44, 22},  // a width button, not square
      {"GLYPH_PRIOR", 56, 56, 56, 56},   // the chooser's paging button
      {"MENU_STORE", 68, 54, 68, 54},    // a picture-menu image
      {"SPLASH", 313, 199, 313, 199},    // the splash drawing
      {"GLYPH_NEXT", 28, 0, 28, 28},     // one side given: the drawing's proportions
  };
  for (const TCase& c : cases) {
    TBitmap out;
    ASSERT_TRUE(RenderResourcePicture(c.Name, c.Width, c.Height, out)) << c.Name;
    EXPECT_EQ(out.Width(), c.ExpectedWidth) << c.Name;
    EXPECT_EQ(out.Height(), c.ExpectedHeight) << c.Name;
    EXPECT_GT(DrawnPixels(out), 0) << c.Name;

    TPicture picture;
    ASSERT_TRUE(LoadResourcePicture(c.Name, c.Width, c.Height, picture)) << c.Name;
    EXPECT_EQ(picture.Width(), c.ExpectedWidth) << c.Name;
    EXPECT_EQ(picture.Height(), c.ExpectedHeight) << c.Name;
  }
}

// A name the program has no picture for (none at all, or a cursor's text) leaves a bitmap empty
// and a picture as it was, so the window shows nothing rather than a stale or broken picture.
TEST(ResourcePicture, ANameWithoutAPictureGivesNone) {
  for (const char* name : {"NO_SUCH_PICTURE", "PEN2", "WOOD"}) {
    TBitmap out(12, 12);
    EXPECT_FALSE(RenderResourcePicture(name, 40, 40, out)) << name;
    EXPECT_TRUE(out.Empty()) << name;

    TPicture picture;
    ASSERT_TRUE(LoadResourcePicture("GLYPH_PEN", 40, 40, picture));
    EXPECT_FALSE(LoadResourcePicture(name, 20, 20, picture)) << name;
    EXPECT_EQ(picture.Width(), 40) << name;
  }
}

}  // namespace
