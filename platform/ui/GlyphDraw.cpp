/*
 * Builds a masked copy of a picture and draws from that, so the source bitmap is never altered.
 * Pictures with an alpha channel keep their own alpha instead of being keyed.
 */
#include "platform/ui/GlyphDraw.h"

void MakeTransparentCopy(const TBitmap& picture, TBitmap& out) {
  out.Assign(picture);
  if (out.Empty()) return;
  if (!picture.AlphaChannel) {
    // Alpha is forced to opaque on both sides of the comparison, so only the colour decides a
    // match.
    TPixel key = picture.ScanLine(picture.Height() - 1)[0] | 0xFF000000u;
    for (int y = 0; y < out.Height(); ++y) {
      TPixel* row = out.ScanLine(y);
      for (int x = 0; x < out.Width(); ++x) row[x] = (row[x] | 0xFF000000u) == key ? 0 : (row[x] | 0xFF000000u);
    }
  }
  out.AlphaChannel = true;
}

void DrawTransparent(TCanvas& canvas, int x, int y, const TBitmap& picture) {
  TBitmap copy;
  MakeTransparentCopy(picture, copy);
  canvas.Draw(x, y, copy);
}

void DrawDisabled(TCanvas& canvas, int x, int y, const TBitmap& picture) {
  TBitmap shape;
  MakeTransparentCopy(picture, shape);
  auto paint = [&](TColor color) {
    TPixel p = PixelFromColor(color);
    for (int row = 0; row < shape.Height(); ++row) {
      TPixel* line = shape.ScanLine(row);
      for (int col = 0; col < shape.Width(); ++col)
        if (line[col] >> 24) line[col] = p;
    }
  };
  // The highlight goes first, one pixel right and down; the shadow then covers all but its offset
  // edge.
  paint(clBtnHighlight);
  canvas.Draw(x + 1, y + 1, shape);
  paint(clBtnShadow);
  canvas.Draw(x, y, shape);
}
