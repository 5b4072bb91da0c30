#pragma once
// Controls that paint themselves through a Canvas: TCustomControl (windowed, may hold children)
// and TGraphicControl (not windowed). Their canvas draws straight into the form's backing bitmap
// at the control's place. Inside Paint its clip rectangle is the area being repainted; outside a
// paint event it is the whole control, and whatever is drawn is presented at the end of the
// current event's handling.
#include "platform/graphics/Canvas.h"
#include "platform/ui/WinControl.h"

class TControlCanvas : public TCanvas {
 public:
  explicit TControlCanvas(TControl* control) : FControl(control) {}
  // Points the canvas at the control's place in its form (clip: the control's visible area).
  void Attach();
  // Inside a paint event: clip additionally to the area being repainted (form coordinates).
  void BeginPaint(const TRect& formClip);
  void EndPaint() { FPainting = false; }
  bool Painting() const { return FPainting; }

 protected:
  void Changed(const TRect& surfaceRect) override;

 private:
  TControl* FControl;
  bool FPainting = false;
};

class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* AOwner);
  TCanvas& Canvas();

 protected:
  // Draws the control's face with Canvas; the clip rectangle is the area to repaint. Nothing is
  // erased first: an opaque control paints every pixel of its area.
  virtual void Paint() {}
  void PaintSelf(const TRect& clip) override;

 private:
  TControlCanvas FCanvas;
};

class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* AOwner);
  TCanvas& Canvas();
  void PaintControl(const TRect& clip) override;

 protected:
  virtual void Paint() {}

 private:
  TControlCanvas FCanvas;
};
