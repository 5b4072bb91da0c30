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

// Up or down (step -1 or +1) to the nearest row that can be chosen, past any separators and
// disabled rows; with none left that way the selection stays where it is. Either way the row is
// framed and the move reported again.
void MoveSelection(TSlideButtonBar* bar, int step) {
  const int last = bar->ButtonCount() - 1;
  for (int row = bar->HotIndex + step; row >= 0 && row <= last; row += step) {
    if (bar->KeySkipsRow(row)) continue;
    bar->HotIndex = row;
    break;
  }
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
      // A row that cannot be chosen (its item disabled or changed since it was selected) is not.
      if (bar->OnButtonClick && !bar->KeySkipsRow(bar->HotIndex)) bar->OnButtonClick(bar, bar->HotIndex);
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
