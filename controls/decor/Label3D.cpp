/*
 * Paints a caption as offset passes over one shared rectangle, the last pass bringing it back to
 * its place. A setter that accepts a new value repaints at once if the label is showing, and does
 * nothing for an unchanged one.
 */
#include "controls/decor/Label3D.h"

TLabel3D::TLabel3D(TComponent* AOwner) : TCustomLabel(AOwner) {}

void TLabel3D::SetFontHighLight(TColor Value) {
  if (Value == FFontHighLight) return;
  FFontHighLight = Value;
  Redraw();
}

void TLabel3D::SetFontShadow(TColor Value) {
  if (Value == FFontShadow) return;
  FFontShadow = Value;
  Redraw();
}

void TLabel3D::SetDisplacement(int Value) {
  // Out-of-range values are dropped, not clamped: 11 leaves the old distance in place.
  if (Value < 0 || Value > MaxDisplacement || Value == FDisplacement) return;
  FDisplacement = Value;
  Redraw();
}

void TLabel3D::Redraw() {
  if (Showing()) Paint();
}

void TLabel3D::DrawCopy(const std::string& text, TRect& rect, unsigned flags, TColor color) {
  TCanvas& canvas = Canvas();
  canvas.Font.Color = color;
  DrawText(canvas, text, rect, flags);
}

void TLabel3D::DoDrawText(TRect& rect, unsigned flags) {
  std::string text = GetLabelText();
  // An empty label still measures one line high.
  if ((flags & DT_CALCRECT) && (text.empty() || (ShowAccelChar() && text == "&"))) text += ' ';
  if (!ShowAccelChar()) flags |= DT_NOPREFIX;
  Canvas().Font = Font();

  if (!Enabled()) {
    // The toolkit's disabled text, whatever the copies' colours say.
    rect.Offset(1, 1);
    DrawCopy(text, rect, flags, clBtnHighlight);
    rect.Offset(-1, -1);
    DrawCopy(text, rect, flags, clBtnShadow);
    return;
  }
  const int d = FDisplacement;
  // With d = 2 the offsets are -2, +4 and -2, which sum to zero. They run even when clNone skips a
  // copy, or the caption would land off its place.
  rect.Offset(-d, -d);
  if (FFontHighLight != clNone) DrawCopy(text, rect, flags, FFontHighLight);
  rect.Offset(2 * d, 2 * d);
  if (FFontShadow != clNone) DrawCopy(text, rect, flags, FFontShadow);
  rect.Offset(-d, -d);
  DrawCopy(text, rect, flags, Font().Color);
}
