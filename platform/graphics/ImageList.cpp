/*
 * Holds bitmaps of one common size and draws them by index. Added images are copied to that size,
 * or taken over without a copy by AddTaking when they already have it. A slot can lose its bitmap
 * through Release and stays null; the drawing and reading methods then give a blank image. Calls
 * with an index that is not valid do nothing, except Insert, which clamps it.
 */
#include "platform/graphics/ImageList.h"

#include <algorithm>

#include "platform/graphics/Canvas.h"

TImageList::TImageList(int width, int height) : FWidth(std::max(width, 0)), FHeight(std::max(height, 0)) {}

TImageList::~TImageList() = default;

void TImageList::SetSize(int width, int height) {
  FWidth = std::max(width, 0);
  FHeight = std::max(height, 0);
  FImages.clear();
}

std::unique_ptr<TBitmap> TImageList::MakeImage(const TBitmap& source) const {
  auto image = std::make_unique<TBitmap>(FWidth, FHeight);  // white, the default brush colour
  image->AlphaChannel = source.AlphaChannel;
  // Both rectangles are the same, so nothing is scaled and a larger source is cropped.
  image->Canvas().CopyRect(image->BoundsRect(), source.Canvas(), image->BoundsRect());
  return image;
}

int TImageList::Add(const TBitmap& image) {
  FImages.push_back(MakeImage(image));
  return Count() - 1;
}

int TImageList::AddTaking(TBitmap& image) {
  if (image.Width() != FWidth || image.Height() != FHeight) return Add(image);
  auto taken = std::make_unique<TBitmap>();
  taken->Exchange(image);
  taken->PixelFormat = pfDevice;  // as a copied image, which keeps only the alpha flag
  taken->Palette.clear();
  FImages.push_back(std::move(taken));  // image holds the fresh bitmap's empty picture now
  return Count() - 1;
}

void TImageList::Insert(int index, const TBitmap& image) {
  // An index past the end appends, a negative one inserts at the front.
  index = std::clamp(index, 0, Count());
  FImages.insert(FImages.begin() + index, MakeImage(image));
}

void TImageList::Delete(int index) {
  if (Valid(index)) FImages.erase(FImages.begin() + index);
}

void TImageList::Replace(int index, const TBitmap& image) {
  if (Valid(index)) FImages[index] = MakeImage(image);
}

void TImageList::Release(int index) {
  // The null entry keeps its place, so later indexes do not shift as after Delete.
  if (Valid(index)) FImages[index].reset();
}

int TImageList::HeldCount() const {
  return static_cast<int>(
      std::count_if(FImages.begin(), FImages.end(), [](const auto& image) { return image != nullptr; }));
}

void TImageList::GetBitmap(int index, TBitmap& target) const {
  if (!Valid(index)) return;
  if (!FImages[index]) target.SetSize(0, 0);  // released: blank white
  target.SetSize(FWidth, FHeight);
  if (FImages[index]) target.Canvas().Draw(0, 0, *FImages[index]);
}

namespace {

// A washed-out grey version of a pixel, for disabled images.
TPixel Greyed(TPixel p) {
  const unsigned r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
  // The weights add up to 256. Grey is then halved into the upper range: black becomes 128, pure
  // red 166 and white 255.
  const unsigned grey = (r * 77 + g * 151 + b * 28) >> 8;
  const unsigned light = 128 + grey / 2;
  return (p & 0xFF000000u) | light << 16 | light << 8 | light;
}

}  // namespace

void TImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) const {
  if (!Valid(index)) return;
  if (!FImages[index]) {  // released: blank
    TBitmap blank(FWidth, FHeight);
    canvas.Draw(x, y, blank);
    return;
  }
  if (enabled) {
    canvas.Draw(x, y, *FImages[index]);
    return;
  }
  TBitmap greyed;
  // Works on a copy, so the stored image keeps its colours.
  greyed.Assign(*FImages[index]);
  for (int row = 0; row < greyed.Height(); ++row)
    std::transform(greyed.ScanLine(row), greyed.ScanLine(row) + greyed.Width(), greyed.ScanLine(row), Greyed);
  canvas.Draw(x, y, greyed);
}
