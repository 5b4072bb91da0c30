#pragma once
// Internal to the canvas implementation: pixel spans, the ink a drawing operation writes with,
// and the bookkeeping of the area it touched. Nothing outside platform/graphics includes this.
#include <cstddef>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

namespace raster {

// Uniform spans, through primitives that run at memory speed in the default -O2 build.
void FillPixels(TPixel* p, std::size_t count, TPixel value);
void XorPixels(TPixel* p, std::size_t count, TPixel mask);

// The pixel a colour becomes on a surface: system colours resolved, and on a bitmap with a
// colour table the nearest colour of that table.
TPixel SurfacePixel(const TBitmap& surface, TColor color);

// The canvas clip rectangle in surface coordinates (empty without a surface).
TRect SurfaceClip(const TCanvas& canvas);

// Writes spans and pixels given in canvas coordinates into a canvas's surface, clipped, with one
// ink at a time, and remembers the touched area so the canvas can announce it once at the end.
class TPainter {
 public:
  explicit TPainter(TCanvas& canvas);

  bool Active() const { return FBits != nullptr && !FClip.IsEmpty(); }
  // Clip rectangle in canvas coordinates.
  TRect Clip() const { return FClip.Offsetted(-FOrigin.X, -FOrigin.Y); }

  // What spans are written with. pmCopy writes the colour, pmXor flips the bits the colour has
  // set (a white ink inverts), pmNot inverts whatever the colour.
  struct TInk {
    TPixel Value = 0;
    TPenMode Mode = pmCopy;
  };
  TInk Ink(TColor color, TPenMode mode = pmCopy) const;
  void Use(TInk ink) { FInk = ink; }
  void SetInk(TColor color, TPenMode mode = pmCopy) { Use(Ink(color, mode)); }

  void Span(int y, int x1, int x2);  // pixels x1 <= x < x2 of row y
  void Pixel(int x, int y) { Span(y, x, x + 1); }
  void Block(const TRect& r);  // every row of r

  // Records an area written by other means (block copies, fills), in surface coordinates.
  void Touch(const TRect& surfaceRect) { FTouched = FTouched.United(surfaceRect); }
  // Touched area in surface coordinates.
  TRect Touched() const { return FTouched; }
  // Tells the canvas about the touched area, if any.
  void Notify();

 private:
  TCanvas& FCanvas;
  TPixel* FBits = nullptr;
  int FStride = 0;
  TPoint FOrigin;
  TRect FClip;  // surface coordinates
  TInk FInk;
  TRect FTouched;
};

}  // namespace raster
