#pragma once
// Speed buttons: a picture (Glyph) and an optional caption on a face. Buttons of one parent
// sharing a non-zero GroupIndex release each other and stay down when clicked; AllowAllUp lets a
// click release the down button of its group. Down has changed when OnClick runs.
#include "platform/graphics/Bitmap.h"
#include "platform/ui/CustomControl.h"

class TSpeedButton : public TGraphicControl {
 public:
  explicit TSpeedButton(TComponent* AOwner);

  bool Down() const { return FDown; }
  void SetDown(bool value);
  int GroupIndex = 0;
  bool AllowAllUp = false;
  bool Flat() const { return FFlat; }
  void SetFlat(bool value);
  // The picture; after changing it in place, call SetGlyph or Invalidate.
  TBitmap& Glyph() { return FGlyph; }
  void SetGlyph(const TBitmap& glyph);

  // The face shows pressed: Down, or held by the mouse.
  bool Pressed() const { return FState != bsUp; }
  bool MouseInControl() const { return FMouseInControl; }

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseEnter() override;
  void MouseLeave() override;

 private:
  enum TButtonState { bsUp, bsDown, bsExclusive };
  void SetState(TButtonState state);
  void ReleaseGroup();
  void PaintFace(TCanvas& c, TRect& r);
  void PaintContent(TCanvas& c, const TRect& r);

  TBitmap FGlyph;
  TButtonState FState = bsUp;
  bool FDown = false;
  bool FFlat = false;
  bool FDragging = false;
  bool FMouseInControl = false;
};
