// The slide button bar's animation: each tick widens an opening bar by StepOut or narrows a
// closing one by StepIn, landing exactly on the open or closed width. A bar opening to the left
// keeps its right edge, taken at the first tick, and moves its left edge instead.
#include "controls/sliding/SlideButtonBar.h"
#include "controls/sliding/SlideMenuMan.h"

namespace {

// A step below one pixel would never arrive (or go backwards): such a bar moves the whole way
// in one tick instead.
int EffectiveStep(int step, int whole) { return step >= 1 ? step : whole; }

}  // namespace

void TSlideButtonBar::SlideTick(TObject*) {
  // Nothing to animate: rest rather than wake the program every tick for nothing.
  if (!FActive || FBitmap.Empty() || ButtonWidth <= 0) {
    PauseTimer();
    return;
  }
  if (RightEdge == 0) RightEdge = Left() + Width();
  if (FWantOpen)
    OpenStep();
  else
    CloseStep();
}

void TSlideButtonBar::SetBarWidth(int width, int left) { SetBounds(left, Top(), width, Height()); }

void TSlideButtonBar::OpenStep() {
  const int full = FBitmap.Width();
  const int step = EffectiveStep(StepOut, full);
  if (Width() == ButtonWidth && OnSlideOpen) OnSlideOpen(this);
  if (Width() < full - step)
    SetBarWidth(Width() + step, Direction == slbToLeft ? Left() - step : Left());
  else if (Width() < full)
    SetBarWidth(full, Direction == slbToLeft ? RightEdge - full : Left());
  // Fully open: nothing changes and the timer keeps running until the bar closes again.
}

void TSlideButtonBar::CloseStep() {
  if (Tracking) return;
  const int step = EffectiveStep(StepIn, FBitmap.Width());
  if (FCloseNow) {
    SetBarWidth(ButtonWidth, ClosedLeft());
    FCloseNow = false;
    // Paused first: the manager may hide the chain, running messages while it waits.
    PauseTimer();
    if (FMenuManager) FMenuManager->BarClosed();
  } else if (Width() > ButtonWidth + step) {
    SetBarWidth(Width() - step, Direction == slbToLeft ? Left() + step : Left());
  } else if (Width() >= ButtonWidth) {
    SetBarWidth(ButtonWidth, ClosedLeft());
    PauseTimer();
  }
}
