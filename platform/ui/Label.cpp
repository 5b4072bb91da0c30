/*
 * Measures and draws a caption through one routine, DoDrawText, so a subclass that replaces it
 * changes the auto size and the picture together. Setters leave early on an unchanged value, then
 * repaint, re-measure or do both. Loading, font and caption changes lead to AdjustBounds, and
 * Paint measures first when the layout is not top.
 */
#include "platform/ui/Label.h"

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 65, 17); }

void TCustomLabel::SetAlignment(TAlignment value) {
  if (value == FAlignment) return;
  FAlignment = value;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout value) {
  if (value == FLayout) return;
  FLayout = value;
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool value) {
  if (value == FWordWrap) return;
  FWordWrap = value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetAutoSize(bool value) {
  if (value == FAutoSize) return;
  FAutoSize = value;
  AdjustBounds();
}

void TCustomLabel::SetTransparent(bool value) {
  if (value == FTransparent) return;
  FTransparent = value;
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value) {
  if (value == FShowAccelChar) return;
  FShowAccelChar = value;
  Invalidate();
}

void TCustomLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TCustomLabel::FontChanged() {
  TGraphicControl::FontChanged();
  AdjustBounds();
}

void TCustomLabel::TextChanged() {
  TGraphicControl::TextChanged();
  AdjustBounds();
}

unsigned TCustomLabel::DrawFlags() const {
  unsigned align = FAlignment == taCenter ? DT_CENTER : FAlignment == taRightJustify ? DT_RIGHT : DT_LEFT;
  return DT_EXPANDTABS | (FWordWrap ? unsigned{DT_WORDBREAK} : 0u) | align;
}

void TCustomLabel::DoDrawText(TRect& rect, unsigned flags) {
  std::string text = GetLabelText();
  // An empty caption still measures one line high.
  if ((flags & DT_CALCRECT) && (text.empty() || (FShowAccelChar && text == "&"))) text += ' ';
  if (!FShowAccelChar) flags |= DT_NOPREFIX;
  TCanvas& c = Canvas();
  c.Font = Font();
  if (Enabled() || (flags & DT_CALCRECT)) {
    DrawText(c, text, rect, flags);
    return;
  }
  // Disabled text is drawn twice: highlight one pixel down and right, then shadow on top at the
  // proper place, which looks engraved. The second Offset puts the caller's rect back.
  rect.Offset(1, 1);
  c.Font.Color = clBtnHighlight;
  DrawText(c, text, rect, flags);
  rect.Offset(-1, -1);
  c.Font.Color = clBtnShadow;
  DrawText(c, text, rect, flags);
}

void TCustomLabel::Paint() {
  TCanvas& c = Canvas();
  if (!FTransparent) {
    c.Brush.Color = Color();
    c.Brush.Style = bsSolid;
    c.FillRect(ClientRect());
  }
  c.Brush.Style = bsClear;
  TRect r = ClientRect();
  unsigned flags = DrawFlags();
  if (FLayout != tlTop) {
    TRect calc = r;
    DoDrawText(calc, flags | DT_CALCRECT);
    // With a height of 40 and text measuring 16, bottom moves the text down by 24 and centre by
    // 12.
    int dy = FLayout == tlBottom ? Height() - calc.Bottom : (Height() - calc.Bottom) / 2;
    r.Offset(0, dy);
  }
  DoDrawText(r, flags);
}

void TCustomLabel::AdjustBounds() {
  // While properties are still loading a measurement would use half-set values; Loaded calls this
  // again.
  if (!FAutoSize || (ComponentState() & (csLoading | csDestroying))) return;
  TRect r = ClientRect();
  DoDrawText(r, DT_EXPANDTABS | DT_CALCRECT | (FWordWrap ? unsigned{DT_WORDBREAK} : 0u));
  int x = Left();
  // Right-justified text keeps its right edge: a label at 100, 60 wide, whose text now measures 45
  // moves to 115.
  if (FAlignment == taRightJustify) x += Width() - r.Right;
  SetBounds(x, Top(), r.Right, r.Bottom);
}
