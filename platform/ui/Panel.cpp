/*
 * Draws a bevelled face with a caption and reserves the same frame widths when aligned children
 * are laid out. Setters that alter the frame go through LookChanged, while the caption's alignment
 * only repaints. Paint and AdjustClientRect must count the same border and bevels, or children
 * would cover the frame or leave a gap.
 */
#include "platform/ui/Panel.h"

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) { SetBounds(0, 0, 185, 41); }

void TCustomPanel::LookChanged() {
  // The inset may have changed, so the aligned children move before the repaint.
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut value) {
  if (value == FBevelInner) return;
  FBevelInner = value;
  LookChanged();
}

void TCustomPanel::SetBevelOuter(TBevelCut value) {
  if (value == FBevelOuter) return;
  FBevelOuter = value;
  LookChanged();
}

void TCustomPanel::SetBevelWidth(int value) {
  if (value == FBevelWidth || value < 1) return;
  FBevelWidth = value;
  LookChanged();
}

void TCustomPanel::SetBorderWidth(int value) {
  if (value == FBorderWidth || value < 0) return;
  FBorderWidth = value;
  LookChanged();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value) {
  if (value == FBorderStyle) return;
  FBorderStyle = value;
  LookChanged();
}

void TCustomPanel::SetAlignment(TAlignment value) {
  if (value == FAlignment) return;
  FAlignment = value;
  Invalidate();
}

void TCustomPanel::AdjustClientRect(TRect& r) const {
  // With a border width of 2, a bevel width of 1, both bevels on and no single border, the inset
  // is 0 + 2 + 1 + 1 = 4 on each side.
  int inset = FBorderWidth + (FBorderStyle == bsSingle ? 1 : 0);
  if (FBevelOuter != bvNone) inset += FBevelWidth;
  if (FBevelInner != bvNone) inset += FBevelWidth;
  r.Inflate(-inset, -inset);
}

static void Bevel(TCanvas& c, TRect& r, TBevelCut cut, int width) {
  if (cut == bvNone) return;
  bool raised = cut == bvRaised;
  Frame3D(c, r, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight, width);
}

void TCustomPanel::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  if (FBorderStyle == bsSingle) Frame3D(c, r, clWindowFrame, clWindowFrame, 1);
  Bevel(c, r, FBevelOuter, FBevelWidth);
  Frame3D(c, r, Color(), Color(), FBorderWidth);
  Bevel(c, r, FBevelInner, FBevelWidth);
  c.Brush.Color = Color();
  c.Brush.Style = bsSolid;
  c.FillRect(r);
  if (Caption().empty()) return;
  c.Brush.Style = bsClear;
  c.Font = Font();
  // The height of "W" stands for one line, so the caption's own letters do not shift it. For r
  // from 1 to 40 and a height of 13, the text runs from 14 to 27.
  int h = c.TextHeight("W");
  r.Top = (r.Top + r.Bottom - h) / 2;
  r.Bottom = r.Top + h;
  unsigned align = FAlignment == taCenter ? DT_CENTER : FAlignment == taRightJustify ? DT_RIGHT : DT_LEFT;
  DrawText(c, Caption(), r, DT_EXPANDTABS | DT_VCENTER | DT_SINGLELINE | align);
}
