// Keyboard driving of a chain of slide menus: the selection moves row by row within the menu that
// holds it and from menu to menu along the chain.
#include "controls/sliding/SlideKeyNav.h"

#include <algorithm>
#include <vector>

#include "controls/sliding/SlideButtonBar.h"
#include "platform/backend/Input.h"

namespace {

// Up or down (step -1 or +1) to the nearest row that can be chosen, past any separators and
// disabled rows; with none left that way the selection stays where it is. Either way the row is
// selected again, so it is framed and the move reported.
void MoveSelection(TSlideButtonBar* bar, int step) {
  const int last = bar->ButtonCount() - 1;
  int selected = bar->HotIndex();
  for (int row = selected + step; row >= 0 && row <= last; row += step) {
    if (bar->KeySkipsRow(row)) continue;
    selected = row;
    break;
  }
  bar->SelectRowByKey(selected);
}

// The selection leaves bar for target.
void PassSelection(TSlideButtonBar* bar, TSlideButtonBar* target) {
  bar->DropKeySelection();
  FocusMenu(target);
}

void ApplyKey(TSlideButtonBar* bar, TSlideButtonBar* prior, std::uint16_t key) {
  switch (key) {
    case VK_RETURN: bar->ChooseByKey(); break;
    case VK_END: bar->DropKeySelection(); break;
    case VK_LEFT:
      if (prior) PassSelection(bar, prior);
      break;
    case VK_RIGHT:
      if (bar->MenuNext()) PassSelection(bar, bar->MenuNext());
      break;
    case VK_UP: MoveSelection(bar, -1); break;
    case VK_DOWN: MoveSelection(bar, +1); break;
    default: break;
  }
}

}  // namespace

void NavigateKey(TSlideButtonBar* Bar, TSlideButtonBar* PriorBar, std::uint16_t Key) {
  // Down the chain to the menu holding the selection, closing every menu passed on the way. A
  // chain that loops back on itself is walked once.
  std::vector<TSlideButtonBar*> passed;
  while (Bar && !Bar->KeyFocused()) {
    if (std::find(passed.begin(), passed.end(), Bar) != passed.end()) return;
    passed.push_back(Bar);
    Bar->SlideShut();
    PriorBar = Bar;
    Bar = Bar->MenuNext();
  }
  if (Bar) ApplyKey(Bar, PriorBar, Key);
}

void FocusMenu(TSlideButtonBar* Bar) {
  if (Bar) Bar->TakeKeySelection();
}
