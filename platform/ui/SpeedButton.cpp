/*
 * Runs a push button that can also latch within a group. FDown is the lasting setting, while
 * FState is the face on show, which follows the mouse during a press. MouseDown starts a drag,
 * MouseMove updates the face, and MouseUp settles FDown before it calls Click. Paint draws the
 * face first, which shrinks the rectangle, and then centres glyph and caption in what is left.
 */
#include "platform/ui/SpeedButton.h"

#include "platform/ui/GlyphDraw.h"
#include "platform/ui/WinControl.h"

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  FClickOnRelease = false;  // the button decides when a release is a click
  SetBounds(0, 0, 23, 22);
}

void TSpeedButton::SetState(TButtonState state) {
  if (state == FState) return;
  FState = state;
  Invalidate();
}

void TSpeedButton::SetDown(bool value) {
  // Without a group a button cannot latch, so a request for down becomes up.
  if (GroupIndex == 0) value = false;
  if (value == FDown) return;
  if (FDown && !AllowAllUp) return;  // the down button of a group stays down
  FDown = value;
  SetState(value ? bsExclusive : bsUp);
  Invalidate();
  if (value) ReleaseGroup();
}

void TSpeedButton::ReleaseGroup() {
  if (!Parent() || GroupIndex == 0) return;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
    // The others are changed directly, not through SetDown, which would refuse to raise a down
    // button when its AllowAllUp is false.
    if (!other || other == this || other->GroupIndex != GroupIndex || !other->FDown) continue;
    other->FDown = false;
    other->SetState(bsUp);
  }
}

void TSpeedButton::SetFlat(bool value) {
  if (value == FFlat) return;
  FFlat = value;
  Invalidate();
}

void TSpeedButton::SetGlyph(const TBitmap& glyph) {
  FGlyph.Assign(glyph);
  Invalidate();
}

// ---- mouse ----

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  // A latched button keeps its exclusive face while held.
  if (!FDown) SetState(bsDown);
  FDragging = true;
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  if (!FDragging) return;
  // Outside the button the face returns to its resting state, and coming back presses it again,
  // which shows whether a release would count as a click.
  TButtonState state = FDown ? bsExclusive : bsUp;
  if (ClientRect().Contains({X, Y}) && !FDown) state = bsDown;
  SetState(state);
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FDragging && Button == mbLeft) {
    FDragging = false;
    bool click = ClientRect().Contains({X, Y});
    if (GroupIndex == 0) {
      SetState(bsUp);
    } else if (click) {
      // SetDown may refuse to raise the button, so the face is then set from FDown as it really
      // is. On the way down it has also released the rest of the group.
      SetDown(!FDown);
      SetState(FDown ? bsExclusive : bsUp);
    } else {
      SetState(FDown ? bsExclusive : bsUp);
    }
    // Click comes after the state is settled, so a handler reads the new Down.
    if (click) Click();
  }
  TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TSpeedButton::MouseEnter() {
  FMouseInControl = true;
  if (FFlat && Enabled()) Invalidate();
  TGraphicControl::MouseEnter();
}

void TSpeedButton::MouseLeave() {
  FMouseInControl = false;
  if (FFlat && Enabled()) Invalidate();
  TGraphicControl::MouseLeave();
}

// ---- look ----

static TColor Darker(TColor color, int percent) {
  // System colours must become real RGB values before their parts can be scaled. A part of 200 at
  // 90 percent becomes 180.
  TColor rgb = ColorToRGB(color);
  auto part = [&](unsigned v) { return v * static_cast<unsigned>(percent) / 100; };
  return RGB(part(GetRValue(rgb)), part(GetGValue(rgb)), part(GetBValue(rgb)));
}

void TSpeedButton::PaintFace(TCanvas& c, TRect& r) {
  bool pressed = FState != bsUp;
  if (pressed) {
    // Sunken with a darker face: the state a child must tell at a glance.
    Frame3D(c, r, cl3DDkShadow, clBtnHighlight, 1);
    Frame3D(c, r, clBtnShadow, Darker(clBtnFace, 90), 1);
    c.Brush.Style = bsSolid;
    // A latched button is darkest at rest and a little lighter under the pointer.
    c.Brush.Color = FState == bsExclusive && !FMouseInControl ? Darker(clBtnFace, 72) : Darker(clBtnFace, 80);
    c.FillRect(r);
  } else if (FFlat) {
    // Flat and up: the parent shows through; the pointer over it raises the face.
    if (FMouseInControl && Enabled()) {
      Frame3D(c, r, clBtnHighlight, cl3DDkShadow, 1);
      Frame3D(c, r, clBtnHighlight, clBtnShadow, 1);
    }
  } else {
    Frame3D(c, r, clBtnHighlight, cl3DDkShadow, 1);
    Frame3D(c, r, cl3DLight, clBtnShadow, 1);
    c.Brush.Style = bsSolid;
    c.Brush.Color = Color();
    c.FillRect(r);
  }
}

void TSpeedButton::PaintContent(TCanvas& c, const TRect& r) {
  // A pressed face moves its content one pixel right and down.
  int shift = FState != bsUp ? 1 : 0;
  int gw = FGlyph.Empty() ? 0 : FGlyph.Width();
  int gh = FGlyph.Empty() ? 0 : FGlyph.Height();
  c.Font = Font();
  int tw = Caption().empty() ? 0 : c.TextWidth(Caption());
  int th = Caption().empty() ? 0 : c.TextHeight(Caption());
  int gap = gw && tw ? 4 : 0;
  // For r from 2 to 58, a glyph 16 wide, a gap of 4 and a caption 20 wide, the content starts at
  // (60 - 40) / 2 = 10 and the caption at 30; pressed, they are 11 and 31.
  int x = (r.Left + r.Right - (gw + gap + tw)) / 2 + shift;
  if (gw) {
    int y = (r.Top + r.Bottom - gh) / 2 + shift;
    if (Enabled())
      DrawTransparent(c, x, y, FGlyph);
    else
      DrawDisabled(c, x, y, FGlyph);
  }
  if (tw) {
    c.Brush.Style = bsClear;
    int y = (r.Top + r.Bottom - th) / 2 + shift;
    if (!Enabled()) {
      c.Font.Color = clBtnHighlight;
      c.TextOut(x + gw + gap + 1, y + 1, Caption());
      c.Font.Color = clBtnShadow;
    }
    c.TextOut(x + gw + gap, y, Caption());
  }
}

void TSpeedButton::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  PaintFace(c, r);
  PaintContent(c, r);
}
