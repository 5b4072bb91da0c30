/*
 * Turns colours into pixel values and writes them as clipped spans. A painter copies the origin,
 * clip and pixel pointer when it is built, so the surface and clip must not change while it is in
 * use. The caller sets an ink, draws spans or blocks, which add to the touched area, and finally
 * calls Notify to pass that area to the canvas.
 */
#include "platform/graphics/CanvasRaster.h"

#include <cwchar>

namespace raster {

static_assert(sizeof(wchar_t) == sizeof(TPixel), "wmemset stores 32-bit words here");

void FillPixels(TPixel* p, std::size_t count, TPixel value) {
  // glibc's wmemset is vectorised; a plain store loop stays scalar at -O2.
  std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(value), count);
}

void XorPixels(TPixel* p, std::size_t count, TPixel mask) {
  // Fixed-length blocks let the compiler use vector registers even at -O2.
  constexpr std::size_t kBlock = 8;
  std::size_t i = 0;
  // Twenty pixels make two blocks of 8, and the loop below does the last 4.
  for (; i + kBlock <= count; i += kBlock)
    for (std::size_t k = 0; k < kBlock; ++k) p[i + k] ^= mask;
  for (; i < count; ++i) p[i] ^= mask;
}

// Picks the entry with the smallest squared RGB distance; on a tie the earlier one stays. The
// palette must not be empty, which HasColorTable checks for the caller.
static TColor NearestColor(const std::vector<TColor>& palette, TColor rgb) {
  TColor best = palette.front();
  long bestDistance = -1;
  for (TColor entry : palette) {
    const TColor c = ColorToRGB(entry);
    const long dr = long(GetRValue(c)) - GetRValue(rgb);
    const long dg = long(GetGValue(c)) - GetGValue(rgb);
    const long db = long(GetBValue(c)) - GetBValue(rgb);
    const long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      best = c;
      bestDistance = distance;
    }
  }
  return best;
}

static bool HasColorTable(const TBitmap& bitmap) {
  const bool indexed = bitmap.PixelFormat == pf1bit || bitmap.PixelFormat == pf4bit || bitmap.PixelFormat == pf8bit;
  return indexed && !bitmap.Palette.empty();
}

TPixel SurfacePixel(const TBitmap& surface, TColor color) {
  TColor rgb = ColorToRGB(color);
  if (HasColorTable(surface)) rgb = NearestColor(surface.Palette, rgb);
  return PixelFromRGB(rgb);
}

TRect SurfaceClip(const TCanvas& canvas) {
  if (!canvas.Surface()) return {};
  const TPoint o = canvas.Origin();
  return canvas.ClipRect().Offsetted(o.X, o.Y).Intersected(canvas.Surface()->BoundsRect());
}

TPainter::TPainter(TCanvas& canvas) : FCanvas(canvas), FOrigin(canvas.Origin()), FClip(SurfaceClip(canvas)) {
  // Without a usable surface FBits stays null, and Span and Block then do nothing.
  if (TBitmap* surface = canvas.Surface(); surface && !surface->Empty()) {
    FBits = surface->Bits();
    FStride = surface->Width();
  }
}

TPainter::TInk TPainter::Ink(TColor color, TPenMode mode) const {
  if (!FCanvas.Surface()) return {0, mode};
  switch (mode) {
    case pmCopy: return {SurfacePixel(*FCanvas.Surface(), color), mode};
    // The mask leaves the top byte out, so XOR never alters a pixel's alpha. The colour table is
    // not consulted here.
    case pmXor: return {PixelFromRGB(ColorToRGB(color)) & 0x00FFFFFFu, mode};
    case pmNot: return {0x00FFFFFFu, mode};
  }
  return {0, mode};
}

void TPainter::Span(int y, int x1, int x2) {
  if (!FBits) return;
  y += FOrigin.Y;
  if (y < FClip.Top || y >= FClip.Bottom) return;
  // With origin 10 and a clip from 0 to 100, a span from -20 to 5 becomes -10 to 15 and is cut to
  // 0 to 15.
  x1 = std::max(x1 + FOrigin.X, FClip.Left);
  x2 = std::min(x2 + FOrigin.X, FClip.Right);
  if (x1 >= x2) return;
  TPixel* p = FBits + static_cast<std::size_t>(y) * FStride + x1;
  // pmNot needs no branch of its own: its ink is already a mask of all colour bits.
  if (FInk.Mode == pmCopy)
    FillPixels(p, x2 - x1, FInk.Value);
  else
    XorPixels(p, x2 - x1, FInk.Value);
  Touch({x1, y, x2, y + 1});
}

void TPainter::Block(const TRect& r) {
  if (!FBits) return;
  const TRect s = r.Offsetted(FOrigin.X, FOrigin.Y).Intersected(FClip);
  if (s.IsEmpty()) return;
  if (FInk.Mode == pmCopy && s.Left == 0 && s.Right == FStride) {
    // Whole rows are contiguous: one fill for the lot.
    FillPixels(FBits + static_cast<std::size_t>(s.Top) * FStride, static_cast<std::size_t>(s.Height()) * FStride,
               FInk.Value);
    Touch(s);
    return;
  }
  // Span adds the origin again, so it is taken off here; Span also records each row as touched.
  for (int y = s.Top; y < s.Bottom; ++y) Span(y - FOrigin.Y, s.Left - FOrigin.X, s.Right - FOrigin.X);
}

// The touched area is not cleared, so a second call would report it again.
void TPainter::Notify() { FCanvas.NoteChanged(FTouched); }

}  // namespace raster
