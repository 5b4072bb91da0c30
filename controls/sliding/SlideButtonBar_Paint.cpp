// The slide button bar's face: two block copies from the picture (the strip and the handle) and
// the frame around the current button, which moves by copying the plain picture back over the
// button it leaves.
#include "controls/sliding/SlideButtonBar.h"

#include "platform/graphics/Canvas.h"

// A partly open bar looks like a drawer pulled out from behind its handle: the far end of the
// strip rides on the moving edge and the next columns come into view beside the handle.
void TSlideButtonBar::Paint() {
  TCanvas& canvas = Canvas();
  if (FBitmap.Empty() || ButtonWidth <= 0) {
    canvas.FrameRect(ClientRect());
    return;
  }
  const TCanvas& picture = FBitmap.Canvas();
  const int w = Width(), h = Height(), bw = ButtonWidth, pw = FBitmap.Width(), ph = FBitmap.Height();
  if (Direction == slbToRight) {
    if (w > bw) canvas.CopyRect({bw, 0, w, h}, picture, {pw - w + bw, 0, pw, ph});
    canvas.CopyRect({0, 0, bw, h}, picture, {0, 0, bw, h});
  } else {
    if (w > bw) canvas.CopyRect({0, 0, w - bw, h}, picture, {bw, 0, w, h});
    canvas.CopyRect({w - bw, 0, w, h}, picture, {0, 0, bw, h});
  }
}

TRect TSlideButtonBar::PlainSource(const TRect& r) const {
  return Direction == slbToRight ? r : r.Offsetted(ButtonWidth, 0);
}

void TSlideButtonBar::DrawHotButton(bool Pressed) {
  TCanvas& canvas = Canvas();
  if (!Tracking && !FButtonRect.IsEmpty()) RemoveButtonFrame(canvas, FButtonRect);
  if (FHotIndex < 1 || FHotIndex >= FButtonCount) return;
  FButtonRect = HotButtonRect();
  DrawButtonFrame(canvas, FButtonRect, Pressed);
  if (FLastHotIndex != FHotIndex && OnButtonChange) OnButtonChange(this);
  FLastHotIndex = FHotIndex;
  FHotPressed = Pressed;
}

TRect TSlideButtonBar::HotButtonRect() const {
  const int left = (Direction == slbToRight ? FHotIndex : FHotIndex - 1) * ButtonWidth;
  return {left, 0, left + ButtonWidth, Height()};
}

void TSlideButtonBar::DrawButtonFrame(TCanvas& canvas, const TRect& r, bool Pressed) {
  TRect frame = r.Inflated(-BtnOffSet, -BtnOffSet);
  if (Pressed)
    Frame3D(canvas, frame, clBtnShadow, clBtnHighlight, 1);
  else
    Frame3D(canvas, frame, clBtnHighlight, clBtnShadow, 1);
}

void TSlideButtonBar::RemoveButtonFrame(TCanvas& canvas, const TRect& r) {
  canvas.CopyRect(r, FBitmap.Canvas(), PlainSource(r));
}
