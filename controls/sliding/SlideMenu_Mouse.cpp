// The slide menu's rows under the mouse: the row index under a point, the hot frame that follows
// the pointer over selectable rows, and the release that chooses a row.
#include "controls/sliding/SlideMenu.h"

namespace {

// Edges included on all four sides.
bool Within(const TRect& r, int x, int y) { return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom; }

}  // namespace

int TSlideMenu::ButtonAt(int, int Y) {
  if (ButtonHeight <= 0) return -1;
  return Y / ButtonHeight + (Direction == slbToUp ? 1 : 0);
}

bool TSlideMenu::Selectable(int Index) {
  if (FCustom) return true;
  if (Index < 0 || Index >= FItems.Count()) return false;
  const TSlideMenuItem& item = FItems.Item(Index);
  return item.Enabled && !item.IsSeparator();
}

bool TSlideMenu::KeySkipsRow(int Index) {
  if (FCustom || Index < 0 || Index >= FItems.Count()) return false;
  const TSlideMenuItem& item = FItems.Item(Index);
  return item.IsSeparator() || !item.Enabled;
}

void TSlideMenu::RemoveButtonFrame(TCanvas& canvas, const TRect& r) {
  const int shift = Direction == slbToUp ? ButtonHeight : 0;
  canvas.CopyRect(r, FBitmap.Canvas(), r.Offsetted(0, shift));
  FFrameShown = false;
}

TRect TSlideMenu::HotButtonRect() const {
  const int top = (Direction == slbToDown ? FHotIndex : FHotIndex - 1) * ButtonHeight;
  return {0, top, Width(), top + ButtonHeight + 1};
}

void TSlideMenu::DrawButtonFrame(TCanvas& canvas, const TRect&, bool Pressed) {
  if (Selectable(FHotIndex)) DrawFrame(canvas, Pressed);
}

// Raised or pressed, inset by BtnOffSet at the sides and by a line at the top and bottom.
void TSlideMenu::DrawFrame(TCanvas& canvas, bool Pressed) {
  const TRect& r = ButtonRect();
  TRect frame{r.Left + BtnOffSet, r.Top + 1, r.Right - BtnOffSet, r.Bottom - 1};
  if (Pressed)
    Frame3D(canvas, frame, FShadowColor, FHighlightColor, 1);
  else
    Frame3D(canvas, frame, FHighlightColor, FShadowColor, 1);
  FFrameShown = true;
}

void TSlideMenu::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Only a press on a row of the fully open menu can become a click of that row; one made while
  // the menu still slides is ignored by the bar and must not let a later release click the row
  // left hot by an earlier move.
  FPressedRow = !ManagerKeyboardMode() && FullyOpen() ? ButtonAt(X, Y) : -1;
  TSlideButtonBar::MouseDown(Button, Shift, X, Y);
}

// The release does not go through the platform's own handling: OnMouseUp is not raised.
void TSlideMenu::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const int pressedRow = FPressedRow;
  FPressedRow = -1;
  // While the manager drives the chain from the keyboard the release is ignored altogether.
  if (ManagerKeyboardMode() || FBitmap.Width() > Width()) return;
  if (Button == mbLeft && FHotIndex > -1) DrawHotButton(false);
  const int index = FHotIndex == ButtonCount() ? 0 : FHotIndex;
  if (OnButtonUp) OnButtonUp(this, index, Button, Shift, X, Y);
  Tracking = false;
  // The click belongs to the row under the pointer, pressed and released on that same row.
  const bool sameRow = pressedRow == FHotIndex && ButtonAt(X, Y) == FHotIndex;
  if (sameRow && Selectable(FHotIndex) && Within(ButtonRect(), X, Y)) {
    if (CloseOnClick) {
      FCloseNow = true;
      FWantOpen = false;
    }
    if (OnButtonClick) OnButtonClick(this, index);
  }
  FHotIndex = -1;
}
