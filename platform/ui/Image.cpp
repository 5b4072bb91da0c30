/*
 * Shows a picture at its own size, centred or stretched, repainting when a setting that affects
 * drawing changes. Paint takes its target from DestRect, where stretching wins over centring.
 */
#include "platform/ui/Image.h"

#include "platform/ui/GlyphDraw.h"

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 105, 105); }

void TImage::PictureChanged() {
  AdjustSize();
  Invalidate();
}

void TImage::AdjustSize() {
  // An empty picture leaves the bounds alone, so the control does not collapse to zero size.
  if (FAutoSize && !FPicture.Empty()) SetBounds(Left(), Top(), FPicture.Width(), FPicture.Height());
}

void TImage::SetAutoSize(bool value) {
  FAutoSize = value;
  AdjustSize();
}

void TImage::SetCenter(bool value) {
  if (value == FCenter) return;
  FCenter = value;
  Invalidate();
}

void TImage::SetStretch(bool value) {
  if (value == FStretch) return;
  FStretch = value;
  Invalidate();
}

void TImage::SetTransparent(bool value) {
  if (value == FTransparent) return;
  FTransparent = value;
  Invalidate();
}

TRect TImage::DestRect() const {
  if (FStretch) return ClientRect();
  int w = FPicture.Width(), h = FPicture.Height();
  // A 16-pixel picture in a 105-pixel control starts at 44; a 200-pixel one starts at -47,
  // overhanging both sides.
  if (FCenter) return Bounds((Width() - w) / 2, (Height() - h) / 2, w, h);
  return {0, 0, w, h};
}

void TImage::Paint() {
  const TBitmap* graphic = FPicture.Graphic();
  if (!graphic || graphic->Empty()) return;
  TCanvas& c = Canvas();
  TRect dest = DestRect();
  // A picture with its own alpha needs no colour key, so it skips the masked copy.
  if (!FTransparent || graphic->AlphaChannel) {
    c.StretchDraw(dest, *graphic);
    return;
  }
  TBitmap masked;
  MakeTransparentCopy(*graphic, masked);
  c.StretchDraw(dest, masked);
}
