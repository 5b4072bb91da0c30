#pragma once
// A picture in memory: Width x Height pixels of 32 bits (TPixel, 0xAARRGGBB), rows top-down with
// no padding. Every bitmap owns a canvas that draws into it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/PixelStorage.h"

class TCanvas;

// The largest picture read from a file: the drawing of any real screen, 8K ones included, with
// room to spare (8192 x 4608, 151 MB in memory). Larger claims are damaged or hostile files.
inline constexpr std::uint64_t kMaxPicturePixels = 8192ull * 4608;
// The largest thumbnail read from a file; the program writes them at 68 x 54.
inline constexpr std::uint64_t kMaxThumbnailPixels = 1024ull * 1024;

// Only a bitmap with a colour table (pf1bit, pf4bit, pf8bit) behaves differently: pixels written
// through its canvas take the nearest colour of Palette. Storage stays 32-bit.
enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf24bit, pf32bit };

class TBitmap {
 public:
  TBitmap();
  TBitmap(int width, int height);
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  TRect BoundsRect() const { return {0, 0, FWidth, FHeight}; }

  // Resizing keeps the pixels that fit and fills new area with the canvas brush colour.
  // Sizing to 0 discards the picture, so growing again afterwards gives a blank bitmap.
  void SetWidth(int width);
  void SetHeight(int height);
  void SetSize(int width, int height);
  // For a bitmap painted all over before anything reads it (a window's backing): the size
  // changes, the pixels are left as the memory holds them. A screen-sized bitmap then costs no
  // pass over its memory until it is first painted.
  void SetSizeUnpainted(int width, int height);

  TCanvas& Canvas() { return *FCanvas; }
  const TCanvas& Canvas() const { return *FCanvas; }

  // An independent copy of another bitmap's size, pixels, format, palette and alpha flag.
  void Assign(const TBitmap& source);
  // Swaps the pictures (size, pixels and where they are kept, format, palette, alpha flag) of
  // two bitmaps in O(1); each keeps its own canvas and canvas settings.
  void Exchange(TBitmap& other) noexcept;

  // Moves the pixels into store's memory (null: the process's own); the bitmap's later sizes are
  // kept there too.
  void KeepPixelsIn(TPixelStore* store);
  TPixelStore* PixelStore() const { return FPixels.get_allocator().Store; }

  TPixel* ScanLine(int y) { return FPixels.data() + static_cast<std::size_t>(y) * FWidth; }
  const TPixel* ScanLine(int y) const { return FPixels.data() + static_cast<std::size_t>(y) * FWidth; }
  TPixel* Bits() { return FPixels.data(); }
  const TPixel* Bits() const { return FPixels.data(); }

  TPixelFormat PixelFormat = pfDevice;
  std::vector<TColor> Palette;  // colour table of pf1bit/pf4bit/pf8bit bitmaps
  // Pixels carry alpha (pictures with transparent parts, such as icons); drawing such a bitmap
  // onto a canvas leaves what lies under its transparent parts.
  bool AlphaChannel = false;

  // BMP files. Loading takes the file's size and raises EGraphicError on any failure, a picture
  // of more than maxPixels pixels included (refused before it takes memory); saving writes an
  // uncompressed 24-bit file atomically (the previous file survives a failed save).
  void LoadFromFile(const std::string& path, std::uint64_t maxPixels = kMaxPicturePixels);
  void LoadFromMemory(std::string_view bytes, std::uint64_t maxPixels = kMaxPicturePixels);
  void SaveToFile(const std::string& path) const;

 private:
  int FWidth = 0;
  int FHeight = 0;
  TPixelVector<TPixel> FPixels;
  std::unique_ptr<TCanvas> FCanvas;
};
