/*
 * Keeps a bitmap's pixel vector and its width and height in step through sizing, copying, swapping
 * and moving to another store. New storage is built from the current vector's allocator, so a
 * chosen store lasts across later sizes. The canvas stays with its bitmap throughout, and its
 * brush supplies the colour of newly gained area.
 */
#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <utility>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/CanvasRaster.h"

TBitmap::TBitmap() : FCanvas(std::make_unique<TCanvas>(this)) {}

// Delegating first makes the canvas exist before SetSize reads its brush.
TBitmap::TBitmap(int width, int height) : TBitmap() { SetSize(width, height); }

TBitmap::~TBitmap() = default;

void TBitmap::SetWidth(int width) { SetSize(width, FHeight); }

void TBitmap::SetHeight(int height) { SetSize(FWidth, height); }

void TBitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == FWidth && height == FHeight) return;
  if (width == 0 || height == 0) {
    // A bitmap without area keeps nothing, so growing it again starts blank.
    TPixelVector<TPixel>(FPixels.get_allocator()).swap(FPixels);
    // A single zero side is kept: from 0 x 0, SetWidth(10) then SetHeight(5) gives 10 x 5.
    FWidth = width;
    FHeight = height;
    return;
  }
  TPixelVector<TPixel> pixels(static_cast<std::size_t>(width) * height, FPixels.get_allocator());
  raster::FillPixels(pixels.data(), pixels.size(), raster::SurfacePixel(*this, FCanvas->Brush.Color));
  const int keptWidth = std::min(width, FWidth);
  const int keptHeight = std::min(height, FHeight);
  // ScanLine still steps by the old FWidth, so rows are copied before the fields change. From 4 x
  // 3 to 6 x 2, row 1 moves from index 4 to index 6.
  for (int y = 0; y < keptHeight; ++y)
    std::copy_n(ScanLine(y), keptWidth, pixels.data() + static_cast<std::size_t>(y) * width);
  FPixels.swap(pixels);
  FWidth = width;
  FHeight = height;
}

void TBitmap::SetSizeUnpainted(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == FWidth && height == FHeight) return;
  if (width == 0 || height == 0) return SetSize(width, height);
  TPixelVector<TPixel>(static_cast<std::size_t>(width) * height, FPixels.get_allocator()).swap(FPixels);
  FWidth = width;
  FHeight = height;
}

void TBitmap::Assign(const TBitmap& source) {
  if (&source == this) return;
  FPixels = source.FPixels;  // reuses the storage when the sizes agree
  FWidth = source.FWidth;
  FHeight = source.FHeight;
  PixelFormat = source.PixelFormat;
  Palette = source.Palette;
  AlphaChannel = source.AlphaChannel;
}

void TBitmap::KeepPixelsIn(TPixelStore* store) {
  if (store == PixelStore()) return;
  TPixelVector<TPixel> kept(TPixelAllocator<TPixel>{store});
  kept.reserve(FPixels.size());
  kept.insert(kept.end(), FPixels.begin(), FPixels.end());
  // The allocator has to travel with the buffer, since SetSize takes it from FPixels.
  FPixels.swap(kept);
}

void TBitmap::Exchange(TBitmap& other) noexcept {
  using std::swap;
  // FCanvas is left out because each canvas was constructed for its own bitmap.
  swap(FPixels, other.FPixels);
  swap(FWidth, other.FWidth);
  swap(FHeight, other.FHeight);
  swap(PixelFormat, other.PixelFormat);
  swap(Palette, other.Palette);
  swap(AlphaChannel, other.AlphaChannel);
}
