/*
 * Aims a control's canvas at its place in the form's backing bitmap and brackets each Paint call.
 * Canvas() attaches again on every call outside painting, so drawing follows a control that has
 * moved; during Paint it leaves BeginPaint's narrower clip alone. The scope guard ends painting
 * even if Paint throws.
 */
#include "platform/ui/CustomControl.h"

#include "platform/system/ScopeGuard.h"
#include "platform/ui/Form.h"

void TControlCanvas::Attach() {
  TForm* form = FControl->ParentForm();
  if (!form) {
    SetSurface(nullptr);
    return;
  }
  TPoint o = FControl->FormOrigin();
  if (Surface() != &form->Backing() || Origin() != o) SetSurface(&form->Backing(), o);
  // Set even when surface and origin are unchanged, since the control's size may differ.
  // Subtracting the origin gives canvas coordinates: with origin (10, 20), form point (60, 50)
  // becomes (50, 30).
  SetClipRect(FControl->FormRect().Offsetted(-o.X, -o.Y));
}

void TControlCanvas::Changed(const TRect& surfaceRect) {
  TForm* f = FControl->ParentForm();
  if (!f) return;
  // Drawing outside a paint event went straight into the backing: whatever lies above the
  // control there is painted again before anything reaches the screen.
  if (!FPainting) f->RepaintAbove(FControl, surfaceRect);
  f->NoteDrawn(surfaceRect);
}

void TControlCanvas::BeginPaint(const TRect& formClip) {
  Attach();
  TPoint o = FControl->FormOrigin();
  SetClipRect(formClip.Intersected(FControl->FormRect()).Offsetted(-o.X, -o.Y));
  FPainting = true;
}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), FCanvas(this) {}

TCanvas& TCustomControl::Canvas() {
  if (!FCanvas.Painting()) FCanvas.Attach();
  return FCanvas;
}

void TCustomControl::PaintSelf(const TRect& clip) {
  FCanvas.BeginPaint(clip);
  const TScopeGuard end([this] { FCanvas.EndPaint(); });
  Paint();
}

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner), FCanvas(this) {}

TCanvas& TGraphicControl::Canvas() {
  if (!FCanvas.Painting()) FCanvas.Attach();
  return FCanvas;
}

void TGraphicControl::PaintControl(const TRect& clip) {
  if (clip.Intersected(FormRect()).IsEmpty()) return;
  FCanvas.BeginPaint(clip);
  const TScopeGuard end([this] { FCanvas.EndPaint(); });
  Paint();
}
