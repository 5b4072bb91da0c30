/*
 * Works out where a scaled picture goes and draws it there. DrawFitted takes its rectangle from
 * FitAndCentre, which keeps the picture's proportions inside a box. MakeSlotThumbnail takes its
 * own from ThumbnailRect, which spans the full thumbnail width, and copies onto a blanked bitmap.
 */
#include "pictures/PictureRules.h"

#include <cstdint>

#include "pictures/Util.h"
#include "platform/graphics/Canvas.h"
#include "platform/system/Files.h"
#include "platform/system/Rounding.h"

TRect FitAndCentre(const TRect& box, int width, int height) {
  const std::int64_t boxWidth = box.Width();
  const std::int64_t boxHeight = box.Height();
  if (width <= 0 || height <= 0) return box;
  const double shape = static_cast<double>(width) / height;
  std::int64_t w = boxWidth;
  std::int64_t h = boxHeight;
  if (boxWidth >= boxHeight) {
    // Wide box: the height the picture takes at the full width decides.
    const std::int64_t fullWidthHeight = Round(boxWidth / shape);
    // A 100 x 100 picture in a 200 x 100 box would be 200 high, so w becomes 200 * 100 / 200 = 100
    // and the result is 50, 0, 150, 100.
    if (fullWidthHeight > boxHeight)
      w = boxWidth * boxHeight / fullWidthHeight;
    else
      h = fullWidthHeight;
  } else {
    // Tall box: the width the picture takes at the full height decides.
    const std::int64_t fullHeightWidth = Round(boxHeight * shape);
    if (fullHeightWidth > boxWidth)
      h = boxHeight * boxWidth / fullHeightWidth;
    else
      w = fullHeightWidth;
  }
  const int left = static_cast<int>((boxWidth - w) / 2);
  const int top = static_cast<int>((boxHeight - h) / 2);
  return {left, top, left + static_cast<int>(w), top + static_cast<int>(h)};
}

// The box is not cleared here: what lies outside the fitted rectangle keeps its pixels.
void DrawFitted(TBitmap& picture, TBitmap& box, bool CopyPixels) {
  TCanvas& canvas = box.Canvas();
  const TRect target = FitAndCentre(canvas.ClipRect(), picture.Width(), picture.Height());
  if (CopyPixels)
    canvas.CopyRect(target, picture.Canvas(), picture.Canvas().ClipRect());
  else
    canvas.StretchDraw(target, picture);
}

// An 800 x 600 drawing gives h = 600 * 56 / 800 = 42 and top = 7; a 600 x 800 one gives h = 74 and
// top = -9, so it overruns the band above and below.
TRect ThumbnailRect(int width, int height) {
  constexpr int band = 56;
  const int h = width > 0 ? static_cast<int>(static_cast<std::int64_t>(height) * band / width) : 0;
  const int top = (band - h) / 2;
  return {0, top, ThumbWidth, top + h};
}

void MakeBlankThumbnail(TBitmap& thumb) {
  // Emptying and growing again leaves a blank white bitmap.
  thumb.SetSize(0, 0);
  thumb.SetSize(ThumbWidth, ThumbHeight);
}

void MakeSlotThumbnail(TBitmap& drawing, TBitmap& thumb) {
  const TRect target = ThumbnailRect(drawing.Width(), drawing.Height());
  MakeBlankThumbnail(thumb);
  thumb.Canvas().CopyRect(target, drawing.Canvas(), drawing.Canvas().ClipRect());
}

// Goes by the file name alone; the content is not read.
bool IsBmpFile(const std::string& path) { return MatchesMask(ExtractFileName(path), "*.bmp"); }
