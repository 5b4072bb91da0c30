// The slide button bar's keyboard intents: the bar keeps its own selection state and raises the
// events a pointer would, so the keyboard navigation of a chain (SlideKeyNav) only says what it
// wants.
#include "controls/sliding/SlideButtonBar.h"

void TSlideButtonBar::TakeKeySelection() {
  FWantOpen = true;
  FKeyFocused = true;
  // An inactive bar holds the selection without opening.
  if (!Active()) return;
  ResumeTimer();
  SelectRowByKey(0);
}

void TSlideButtonBar::SelectRowByKey(int Row) {
  FHotIndex = Row;
  DrawHotButton(false);
  UpdateHint(FHotIndex);
  if (OnButtonMove) OnButtonMove(this, FHotIndex, 0, ButtonRect().Left, ButtonRect().Top);
}

void TSlideButtonBar::ChooseByKey() {
  FKeyFocused = false;
  FCloseNow = CloseOnClick;
  FWantOpen = false;
  if (OnButtonClick && !KeySkipsRow(FHotIndex)) OnButtonClick(this, FHotIndex);
}

void TSlideButtonBar::DropKeySelection() {
  FKeyFocused = false;
  SlideShut();
}
