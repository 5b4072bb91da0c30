/*
 * Chooses at each paint between the ordinary panel face and one cut from the holder's pattern,
 * then raises OnPaint over either. The pattern face works inward through one rectangle: each bevel
 * shrinks it, and the caption is centred vertically in what remains.
 */
#include "controls/decor/PatternPanel.h"

namespace {

// Width one-pixel frames just inside r, lit from the top left for a raised cut and from the
// bottom right for a lowered one; r comes back shrunk by width.
void Bevel(TCanvas& canvas, TRect& r, TBevelCut cut, int width) {
  if (cut == bvLowered)
    Frame3D(canvas, r, clBtnShadow, clBtnHighlight, width);
  else
    Frame3D(canvas, r, clBtnHighlight, clBtnShadow, width);
}

unsigned AlignmentFlag(TAlignment alignment) {
  switch (alignment) {
    case taRightJustify: return DT_RIGHT;
    case taCenter: return DT_CENTER;
    default: return DT_LEFT;
  }
}

}  // namespace

TPatternPanel::TPatternPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}

void TPatternPanel::SetPatternHolder(TPatternHolder* Value) {
  FPatternHolder = Value;
  if (Value) {
    // Asks to hear of the holder's end, so that Notification can clear the pointer before Paint
    // would use a destroyed holder.
    Value->FreeNotification(this);
    Value->BuildScreenPattern(false);
  }
  Invalidate();
}

void TPatternPanel::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomPanel::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPatternHolder) FPatternHolder = nullptr;
}

void TPatternPanel::Paint() {
  if (!FPatternHolder || FPatternHolder->PatternOff())
    TCustomPanel::Paint();
  else
    PaintPattern();
  if (OnPaint) OnPaint(this, Canvas());
}

void TPatternPanel::PaintPattern() {
  TCanvas& canvas = Canvas();
  TRect r = ClientRect();
  if (r.Right > 0 && r.Bottom > 0) FPatternHolder->DrawPattern(this, canvas, r);
  if (BevelOuter() != bvNone) Bevel(canvas, r, BevelOuter(), BevelWidth());
  if (BevelInner() != bvNone) {
    // A 100 x 40 panel with an outer bevel of width 1 and BorderWidth 2 goes from 1..99 by 1..39
    // to 3..97 by 3..37. Without an inner bevel the border is not taken off.
    r.Inflate(-BorderWidth(), -BorderWidth());
    Bevel(canvas, r, BevelInner(), BevelWidth());
  }
  if (!Caption().empty()) PaintCaption(canvas, r);
}

void TPatternPanel::PaintCaption(TCanvas& canvas, TRect r) {
  canvas.Brush.Style = bsClear;
  canvas.Font = Font();
  const int textHeight = canvas.TextHeight("W");
  // For r from 4 to 36 and a text height of 13, Top becomes (40 - 13) / 2 = 13 and Bottom 26.
  r.Top = (r.Top + r.Bottom - textHeight) / 2;
  r.Bottom = r.Top + textHeight;
  DrawText(canvas, Caption(), r, AlignmentFlag(Alignment()) | DT_EXPANDTABS | DT_VCENTER);
}
