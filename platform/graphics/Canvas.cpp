/*
 * Keeps a canvas's surface, origin and clip, and gathers the area that drawing has changed until
 * the owner takes it. Pixel writes go through a painter, which reports back through NoteChanged.
 */
#include "platform/graphics/Canvas.h"

#include <utility>

#include "platform/graphics/CanvasRaster.h"

TCanvas::TCanvas(TBitmap* surface) : FSurface(surface) {}

void TCanvas::SetSurface(TBitmap* surface, TPoint origin) {
  // A new place to draw starts unclipped: an old clip belongs to the old place.
  FSurface = surface;
  FOrigin = origin;
  ResetClipRect();
}

void TCanvas::SetClipRect(const TRect& clip) {
  FClip = clip;
  FHasClip = true;
}

void TCanvas::ResetClipRect() {
  FClip = {};
  FHasClip = false;
}

TRect TCanvas::ClipRect() const {
  if (!FSurface) return {};
  // A 100 x 50 surface with origin (10, 20) spans (-10, -20) to (90, 30) in canvas coordinates.
  const TRect surface = FSurface->BoundsRect().Offsetted(-FOrigin.X, -FOrigin.Y);
  return FHasClip ? surface.Intersected(FClip) : surface;
}

TRect TCanvas::TakeChanged() { return std::exchange(FChanged, TRect{}); }

void TCanvas::NoteChanged(const TRect& surfaceRect) {
  if (surfaceRect.IsEmpty()) return;
  FChanged = FChanged.United(surfaceRect);
  Changed(surfaceRect);
}

TColor TCanvas::Pixels(int x, int y) const {
  // ClipRect is empty without a surface, so this test also guards the dereference below.
  if (!ClipRect().Contains({x, y})) return clNone;
  return ColorFromPixel(FSurface->ScanLine(y + FOrigin.Y)[x + FOrigin.X]);
}

void TCanvas::SetPixels(int x, int y, TColor color) {
  raster::TPainter painter(*this);
  painter.SetInk(color, pmCopy);
  painter.Pixel(x, y);
  // The painter only remembers what it touched; without this call the change would go unreported.
  painter.Notify();
}
