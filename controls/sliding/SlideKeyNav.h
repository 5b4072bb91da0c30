#pragma once
// Keyboard driving of a chain of slide menus (bars linked through MenuNext): one menu of the chain
// holds the keyboard selection (KeyFocused); up and down move its selected row to the nearest row
// that can be chosen, never onto a separator or a disabled row; left and right pass the selection
// to the neighbouring menu; Enter chooses the row; End drops the selection. A key given to a menu that does not hold
// the selection tells it to close and travels on down the chain until it reaches the one that does.
#include <cstdint>

class TSlideButtonBar;

// Applies Key (VK_RETURN, VK_END, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN) to the chain that begins at
// Bar; PriorBar is the bar before Bar, or nullptr for the chain's first. Other keys do nothing.
void NavigateKey(TSlideButtonBar* Bar, TSlideButtonBar* PriorBar, std::uint16_t Key);

// Gives Bar the keyboard selection and, when it is active, opens it with its row 0 selected.
void FocusMenu(TSlideButtonBar* Bar);
