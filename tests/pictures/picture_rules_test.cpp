// Placing pictures: fit-and-centre into a box, and a drawing squeezed into a slot thumbnail.
#include <gtest/gtest.h>

#include "pictures/PictureRules.h"
#include "platform/graphics/Canvas.h"

namespace {

TEST(FitAndCentre, KeepsThePicturesShapeAndCentresIt) {
  struct TCase {
    int BoxWidth, BoxHeight, Width, Height;
    TRect Expected;
  };
  const TCase cases[] = {
      {96, 96, 200, 100, {0, 24, 96, 72}},       // wide picture, square box
      {629, 504, 200, 100, {0, 95, 629, 409}},   // twice as wide as high: 314.5 rounds to 314
      {96, 96, 100, 300, {32, 0, 64, 96}},       // tall picture, square box
      {861, 674, 640, 480, {0, 14, 861, 660}},   // wide box, picture a little wider than it
      {861, 674, 300, 600, {262, 0, 599, 674}},  // wide box, tall picture
      {96, 96, 48, 48, {0, 0, 96, 96}},          // the box's own shape fills it, scaled up
      {96, 96, 4000, 4000, {0, 0, 96, 96}},      // scaled down just the same
      {100, 200, 100, 100, {0, 50, 100, 150}},   // tall box, square picture
      {100, 200, 50, 300, {33, 0, 66, 200}},     // tall box, picture taller than it
      {861, 674, 1, 1000, {430, 0, 430, 674}},   // integer division may leave a sliver no width
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FitAndCentre(Rect(0, 0, c.BoxWidth, c.BoxHeight), c.Width, c.Height), c.Expected)
        << c.Width << "x" << c.Height << " in " << c.BoxWidth << "x" << c.BoxHeight;
}

TEST(FitAndCentre, RoundsHalvesToEven) {
  // 100 / (40 / 25) = 62.5: the height rounds to 62, not 63.
  EXPECT_EQ(FitAndCentre(Rect(0, 0, 100, 80), 40, 25), Rect(0, 9, 100, 71));
  // 100 / (40 / 27) = 67.5: rounds to 68.
  EXPECT_EQ(FitAndCentre(Rect(0, 0, 100, 80), 40, 27), Rect(0, 6, 100, 74));
}

TEST(FitAndCentre, PictureWithoutAreaTakesTheWholeBox) {
  EXPECT_EQ(FitAndCentre(Rect(0, 0, 96, 96), 0, 50), Rect(0, 0, 96, 96));
  EXPECT_EQ(FitAndCentre(Rect(0, 0, 96, 96), 50, 0), Rect(0, 0, 96, 96));
}

TEST(ThumbnailRect, FullWidthAndAHeightMeasuredAgainstA56PixelBand) {
  struct TCase {
    int Width, Height;
    TRect Expected;
  };
  const TCase cases[] = {
      {861, 674, {0, 6, 68, 49}},   {637, 506, {0, 6, 68, 50}},
      {1000, 560, {0, 12, 68, 43}}, {800, 800, {0, 0, 68, 56}},  // square: two rows more than the thumbnail has
      {300, 600, {0, -28, 68, 84}},                              // taller than wide: a negative top
  };
  for (const TCase& c : cases) EXPECT_EQ(ThumbnailRect(c.Width, c.Height), c.Expected) << c.Width << "x" << c.Height;
}

TEST(SlotThumbnail, DrawingFillsItsBandAndWhiteStaysAboveAndBelow) {
  TBitmap drawing(861, 674);
  drawing.Canvas().Brush.Color = clRed;
  drawing.Canvas().FillRect(drawing.BoundsRect());
  TBitmap thumb(ThumbWidth, ThumbHeight);
  thumb.Canvas().Brush.Color = clBlue;  // an old thumbnail's leftovers must not show
  thumb.Canvas().FillRect(thumb.BoundsRect());
  thumb.Canvas().Brush.Color = clWhite;
  MakeSlotThumbnail(drawing, thumb);
  ASSERT_EQ(thumb.Width(), 68);
  ASSERT_EQ(thumb.Height(), 54);
  for (int x : {0, 33, 67}) {
    EXPECT_EQ(thumb.Canvas().Pixels(x, 5), clWhite);
    EXPECT_EQ(thumb.Canvas().Pixels(x, 6), clRed);
    EXPECT_EQ(thumb.Canvas().Pixels(x, 48), clRed);
    EXPECT_EQ(thumb.Canvas().Pixels(x, 49), clWhite);
    EXPECT_EQ(thumb.Canvas().Pixels(x, 53), clWhite);
  }
}

}  // namespace
