// The slide menu manager's keyboard mode: Alt+Right begins it, the hot keys then drive the chain
// of menus, and Alt+End, Alt+Left from the first menu, Alt+Enter or the pointer end it.
#include "controls/sliding/SlideButtonBar.h"
#include "controls/sliding/SlideKeyNav.h"
#include "controls/sliding/SlideMenuMan.h"
#include "platform/ui/Application.h"

namespace {

enum : int { hkEnd = 1, hkLeft, hkRight, hkUp, hkDown, hkEnter };

}  // namespace

// The pointer ends keyboard mode by coming onto a bar or leaving the manager. The watch goes
// back to work as when the pointer leaves the manager, so the chain folds away once its bars have
// closed instead of staying on screen with nothing left to hide it.
void TSlideMenuMan::LeaveKeyboardMode() {
  NavigateKey(FMenuFirst, nullptr, VK_END);
  FKeyboardMode = false;
  ResumeTimer();
}

// Just below the manager's right end, measured on the manager (not the screen's corner): the
// pointer is out of the way of the menus, which sit beside the manager, not under it.
TPoint TSlideMenuMan::KeyboardPointerPlace() const { return ClientToScreen({Width() - 16, Height() + 16}); }

void TSlideMenuMan::EnterKeyboardMode() {
  PauseTimer();
  const TPoint place = KeyboardPointerPlace();
  Application->Backend().SetCursorPos(place.X, place.Y);
  FKeyboardMode = true;
  NavigateKey(FMenuFirst, nullptr, VK_END);
  ShowMenus();
  if (FMenuFirst) FocusMenu(FMenuFirst);
}

void TSlideMenuMan::WMHotKey(int id) {
  if (!FKeyboardMode) {
    if (id == hkRight) EnterKeyboardMode();
    return;
  }
  KeyboardStep(id);
}

void TSlideMenuMan::KeyboardStep(int Number) {
  // Keyboard mode ends before the chain hides: the hiding runs messages and may end the manager.
  auto leave = [this](std::uint16_t key) {
    NavigateKey(FMenuFirst, nullptr, key);
    FKeyboardMode = false;
    if (FActive) HideMenus();
  };
  if (Number == hkEnd) return leave(VK_END);
  if (!FMenuFirst) return;
  switch (Number) {
    case hkLeft:
      if (FMenuFirst->KeyFocused())
        leave(VK_END);
      else
        NavigateKey(FMenuFirst, nullptr, VK_LEFT);
      break;
    case hkRight: NavigateKey(FMenuFirst, nullptr, VK_RIGHT); break;
    case hkUp: NavigateKey(FMenuFirst, nullptr, VK_UP); break;
    case hkDown: NavigateKey(FMenuFirst, nullptr, VK_DOWN); break;
    case hkEnter: leave(VK_RETURN); break;
    default: break;
  }
}
