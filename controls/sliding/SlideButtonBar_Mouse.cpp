// The slide button bar's buttons under the mouse: a move frames the button under the pointer and
// switches the hint, a press frames it pressed and holds the bar open, a release raises the
// button events and, inside the pressed button, the click. While the bar is still moving, or while
// its manager drives the chain from the keyboard, only the control's own mouse events come.
#include "controls/sliding/SlideButtonBar.h"

namespace {

// Edges included on all four sides: a release on the frame's last column still clicks.
bool Within(const TRect& r, int x, int y) { return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom; }

}  // namespace

int TSlideButtonBar::ButtonAt(int X, int) {
  if (ButtonWidth <= 0) return -1;
  return X / ButtonWidth + (Direction == slbToLeft ? 1 : 0);
}

void TSlideButtonBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TSlideControl::MouseDown(Button, Shift, X, Y);
  if (ManagerKeyboardMode() || !FullyOpen()) return;
  // Other buttons keep the index of the last move and draw no pressed frame.
  if (Button == mbLeft) {
    FHotIndex = ButtonAt(X, Y);
    if (X > 0 && FHotIndex >= 0) DrawHotButton(true);
  }
  if (OnButtonDown) OnButtonDown(this, ReportedIndex(FHotIndex), Button, Shift, X, Y);
  Tracking = true;
}

void TSlideButtonBar::MouseMove(TShiftState Shift, int X, int Y) {
  TSlideControl::MouseMove(Shift, X, Y);
  if (ManagerKeyboardMode() || !FullyOpen()) return;
  if (Tracking) {
    // The pressed button pops up when the pointer slides off it and goes down when it returns.
    if (FHotIndex >= 0) {
      const bool inside = Within(ButtonRect(), X, Y);
      if (inside != HotPressed()) DrawHotButton(inside);
    }
  } else {
    FHotIndex = ButtonAt(X, Y);
    if (X > 0 && FHotIndex >= 0) DrawHotButton(false);
    UpdateHint(FHotIndex);
  }
  if (OnButtonMove) OnButtonMove(this, ReportedIndex(FHotIndex), Shift, X, Y);
}

void TSlideButtonBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TSlideControl::MouseUp(Button, Shift, X, Y);
  if (ManagerKeyboardMode() || FBitmap.Width() > Width()) return;
  if (Button == mbLeft && FHotIndex >= 0) DrawHotButton(false);
  const int index = ReportedIndex(FHotIndex);
  if (OnButtonUp) OnButtonUp(this, index, Button, Shift, X, Y);
  FHotIndex = -1;
  Tracking = false;
  if (Within(ButtonRect(), X, Y)) {
    if (CloseOnClick) {
      FCloseNow = true;
      FWantOpen = false;
    }
    if (OnButtonClick) OnButtonClick(this, index);
  }
}
