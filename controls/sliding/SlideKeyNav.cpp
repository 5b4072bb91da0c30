// Keyboard driving of a chain of slide menus: the selection moves row by row within the menu that
// holds it and from menu to menu along the chain.
#include "controls/sliding/SlideKeyNav.h"

#include <algorithm>
#include <vector>

#include "controls/sliding/SlideButtonBar.h"
#include "platform/backend/Input.h"

namespace {

// The row moved to, the frame drawn there and the move reported, as the mouse would.
void ShowSelectedRow(TSlideButtonBar* bar) {
  bar->DrawHotButton(false);
  bar->UpdateHint(bar->HotIndex);
  if (bar->OnButtonMove) bar->OnButtonMove(bar, bar->HotIndex, 0, bar->ButtonRect.Left, bar->ButtonRect.Top);
}

// One row up or down (step -1 or +1), and one more past a row that cannot be chosen; never past
// row 0 or the last row.
void MoveSelection(TSlideButtonBar* bar, int step) {
  const int last = bar->ButtonCount() - 1;
  auto canMove = [&] { return step < 0 ? bar->HotIndex > 0 : bar->HotIndex < last; };
  if (canMove()) bar->HotIndex += step;
  if (bar->KeySkipsRow(bar->HotIndex) && canMove()) bar->HotIndex += step;
  ShowSelectedRow(bar);
}

// The selection leaves bar for target.
void PassSelection(TSlideButtonBar* bar, TSlideButtonBar* target) {
  bar->WantOpen = false;
  bar->KeyFocused = false;
  FocusMenu(target);
}

void ApplyKey(TSlideButtonBar* bar, TSlideButtonBar* prior, std::uint16_t key) {
  switch (key) {
    case VK_RETURN:
      bar->KeyFocused = false;
      bar->CloseNow = bar->CloseOnClick;
      bar->WantOpen = false;
      if (bar->OnButtonClick) bar->OnButtonClick(bar, bar->HotIndex);
      break;
    case VK_END:
      bar->WantOpen = false;
      bar->KeyFocused = false;
      break;
    case VK_LEFT:
      if (prior) PassSelection(bar, prior);
      break;
    case VK_RIGHT:
      if (bar->MenuNext()) PassSelection(bar, bar->MenuNext());
      break;
    case VK_UP:
      MoveSelection(bar, -1);
      break;
    case VK_DOWN:
      MoveSelection(bar, +1);
      break;
    default:
      break;
  }
}

}  // namespace

void NavigateKey(TSlideButtonBar* Bar, TSlideButtonBar* PriorBar, std::uint16_t Key) {
  // Down the chain to the menu holding the selection, closing every menu passed on the way. A
  // chain that loops back on itself is walked once.
  std::vector<TSlideButtonBar*> passed;
  while (Bar && !Bar->KeyFocused) {
    if (std::find(passed.begin(), passed.end(), Bar) != passed.end()) return;
    passed.push_back(Bar);
    Bar->WantOpen = false;
    PriorBar = Bar;
    Bar = Bar->MenuNext();
  }
  if (Bar) ApplyKey(Bar, PriorBar, Key);
}

void FocusMenu(TSlideButtonBar* Bar) {
  if (!Bar) return;
  Bar->WantOpen = true;
  Bar->KeyFocused = true;
  // An inactive menu holds the selection without opening.
  if (!Bar->Active()) return;
  Bar->ResumeTimer();
  Bar->HotIndex = 0;
  ShowSelectedRow(Bar);
}
