// The slide menu manager: its settings, the chain shown and hidden with the pointer, the watch
// that hides it once every bar has closed, and the registration of its hot keys.
#include "controls/sliding/SlideMenuMan.h"

#include "controls/sliding/DestroyWatch.h"
#include "controls/sliding/SlideButtonBar.h"
#include "platform/ui/Application.h"

const std::array<std::uint16_t, TSlideMenuMan::HotKeyCount + 1> TSlideMenuMan::HotKeyKeys = {
    0, VK_END, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_RETURN};

TSlideMenuMan::TSlideMenuMan(TComponent* AOwner) : TSlideControl(AOwner), FBarOwner(AOwner) {
  SetBounds(Left(), Top(), 48, 24);
}

TSlideMenuMan::~TSlideMenuMan() { EndTimer(); }

void TSlideMenuMan::SetGlyph(const TBitmap& value) {
  FGlyph.Assign(value);
  Repaint();
}

void TSlideMenuMan::SetActive(bool value) {
  if (value == FActive) return;
  FActive = value;
  if (value)
    HideMenus();
  else
    ShowMenus();
}

void TSlideMenuMan::SetMenuFirst(TSlideButtonBar* value) {
  FMenuFirst = value;
  if (value) FreeNotification(value);
}

void TSlideMenuMan::Notification(TComponent* AComponent, TOperation Operation) {
  TSlideControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FMenuFirst) FMenuFirst = nullptr;
}

std::vector<TSlideButtonBar*> TSlideMenuMan::ManagedBars() const {
  std::vector<TSlideButtonBar*> bars;
  if (!FBarOwner) return bars;
  for (int i = 0; i < FBarOwner->ComponentCount(); ++i)
    if (auto* bar = dynamic_cast<TSlideButtonBar*>(FBarOwner->Components(i)); bar && bar->MenuManager() == this)
      bars.push_back(bar);
  return bars;
}

// ---- the chain ----

void TSlideMenuMan::ShowMenus() {
  // Disabled while the chain changes, so that nothing shows or hides it meanwhile.
  if (!Enabled()) return;
  if (OnShowMenu) OnShowMenu(this);
  SetEnabled(false);
  if (FMenuFirst) FMenuFirst->ShowChain();
  SetEnabled(true);
}

void TSlideMenuMan::HideMenus() {
  if (!Enabled()) return;
  if (OnHideMenu) OnHideMenu(this);
  SetEnabled(false);
  TDestroyWatch self(this);
  // Hiding waits between bars and lets messages run: anything may happen meanwhile.
  if (FMenuFirst) FMenuFirst->HideChain();
  if (self.Gone()) return;
  SetEnabled(true);
  PauseTimer();
}

void TSlideMenuMan::BarClosed() {
  if (FActive) HideMenus();
}

void TSlideMenuMan::SlideTick(TObject*) {
  if (!FActive) return;
  for (TSlideButtonBar* bar : ManagedBars())
    if (bar->TimerRunning()) return;  // still open or moving
  HideMenus();
}

// ---- the pointer ----

void TSlideMenuMan::MouseEnter() {
  TSlideControl::MouseEnter();
  if (!FActive) return;
  if (FKeyboardMode) LeaveKeyboardMode();
  ShowMenus();
  PauseTimer();
}

void TSlideMenuMan::MouseLeave() {
  TSlideControl::MouseLeave();
  if (FKeyboardMode) LeaveKeyboardMode();
  ResumeTimer();
}

void TSlideMenuMan::FontChanged() {
  TSlideControl::FontChanged();
  for (TSlideButtonBar* bar : ManagedBars()) bar->SetFont(Font());
}

// ---- hot keys ----

void TSlideMenuMan::RegisterMenuKey(int Number, std::uint16_t Key) {
  FHotKeyAtoms.at(Number) = 0;
  FHotKeyRegistered.at(Number) = false;
  // The hot key's id is its number.
  FHotKeyAtoms[Number] = Number;
  FHotKeyRegistered[Number] = Application->RegisterHotKey(this, Number, MOD_ALT, Key);
}

void TSlideMenuMan::UnregisterMenuKey(int Number) {
  if (FHotKeyRegistered.at(Number)) Application->UnregisterHotKey(this, FHotKeyAtoms[Number]);
  FHotKeyRegistered[Number] = false;
  FHotKeyAtoms[Number] = 0;
}

void TSlideMenuMan::CreateWnd() {
  TSlideControl::CreateWnd();
  if (ComponentState() & csDesigning) return;
  for (int number = 1; number <= HotKeyCount; ++number) RegisterMenuKey(number, HotKeyKeys[number]);
}

void TSlideMenuMan::DestroyWnd() {
  if (!(ComponentState() & csDesigning))
    for (int number = 1; number <= HotKeyCount; ++number) UnregisterMenuKey(number);
  TSlideControl::DestroyWnd();
}
