// The slide menu's animation: each tick makes an opening menu StepOut lines taller and a closing
// one StepIn lines shorter, landing exactly on the picture's height or on one row. A menu opening
// upwards keeps its lower edge, taken at the first tick, and moves its top instead.
#include "controls/sliding/SlideMenu.h"
#include "controls/sliding/SlideMenuMan.h"

namespace {

// A step below one line would never arrive: such a menu moves the whole way in one tick.
int EffectiveStep(int step, int whole) { return step >= 1 ? step : whole; }

}  // namespace

void TSlideMenu::SetMenuHeight(int height) {
  FFrameShown = false;  // a moving menu shows no hot frame
  const int top = Direction == slbToUp ? FBottomEdge - height : Top();
  SetBounds(Left(), top, Width(), height);
}

void TSlideMenu::SlideTick(TObject*) {
  // Nothing to animate: rest rather than wake the program every tick for nothing.
  if (!Active() || FBitmap.Empty()) {
    PauseTimer();
    return;
  }
  if (FBottomEdge == 0) FBottomEdge = Top() + Height();
  const int h = ButtonHeight, ph = FBitmap.Height();
  if (FWantOpen) {
    const int step = EffectiveStep(StepOut, ph);
    if (Height() == h && OnSlideOpen) OnSlideOpen(this);
    if (ph - step > Height())
      SetMenuHeight(Height() + step);
    else if (ph > Height())
      SetMenuHeight(ph);
    // Fully open: nothing changes; the timer runs on while the menu is wanted open.
    return;
  }
  if (Tracking) return;
  const int step = EffectiveStep(StepIn, ph);
  if (FCloseNow) {
    SetMenuHeight(h);
    FCloseNow = false;
    // Paused first: the manager may hide the chain, running messages while it waits.
    PauseTimer();
    if (MenuManager()) MenuManager()->BarClosed();
  } else if (h + step < Height()) {
    SetMenuHeight(Height() - step);
  } else if (Height() >= h) {
    SetMenuHeight(h);
    PauseTimer();
  }
}
