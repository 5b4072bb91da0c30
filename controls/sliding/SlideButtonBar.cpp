// The slide button bar's settings, its chain links, hints and the pointer coming and going.
#include "controls/sliding/SlideButtonBar.h"

#include <chrono>
#include <thread>

#include "controls/sliding/DestroyWatch.h"
#include "controls/sliding/SlideMenuMan.h"
#include "platform/ui/Application.h"

namespace {

constexpr auto ChainPause = std::chrono::milliseconds(50);

}  // namespace

TSlideButtonBar::TSlideButtonBar(TComponent* AOwner) : TSlideControl(AOwner) { SetBounds(Left(), Top(), 24, 24); }

TSlideButtonBar::~TSlideButtonBar() {
  // No tick may reach a bar whose members are going.
  EndTimer();
}

void TSlideButtonBar::ComputeButtonSize() {
  ButtonWidth = FBitmap.Width() / FButtonCount;
  ButtonHeight = FBitmap.Height() / FButtonCount;
}

void TSlideButtonBar::SetBitmap(const TBitmap& value) {
  FBitmap.Assign(value);
  ComputeButtonSize();
  Invalidate();
}

void TSlideButtonBar::SetActive(bool value) {
  FActive = value;
  if (value) ResumeTimer();
}

void TSlideButtonBar::SetButtonCount(int value) {
  if (value >= 1 && value <= 255) FButtonCount = value;
  ComputeButtonSize();
}

// ---- links ----

void TSlideButtonBar::Link(TSlideButtonBar*& field, TSlideButtonBar* value) {
  field = value;
  // Bars of a chain may belong to different owners: each hears of the other's end.
  if (value) FreeNotification(value);
}

void TSlideButtonBar::SetMenuManager(TSlideMenuMan* value) {
  FMenuManager = value;
  if (value) FreeNotification(value);
}

void TSlideButtonBar::SetMenuPrior(TSlideButtonBar* value) { Link(FMenuPrior, value); }
void TSlideButtonBar::SetMenuNext(TSlideButtonBar* value) { Link(FMenuNext, value); }

void TSlideButtonBar::Notification(TComponent* AComponent, TOperation Operation) {
  TSlideControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FMenuManager) FMenuManager = nullptr;
  if (AComponent == FMenuPrior) FMenuPrior = nullptr;
  if (AComponent == FMenuNext) FMenuNext = nullptr;
}

// ---- the chain ----

void TSlideButtonBar::HideChain() {
  TDestroyWatch self(this);
  if (FMenuNext) FMenuNext->HideChain();
  if (self.Gone()) return;
  // Each bar goes a moment after the one behind it, so the chain folds away visibly.
  Application->ProcessMessages();
  if (self.Gone()) return;
  std::this_thread::sleep_for(ChainPause);
  SetVisible(false);
}

void TSlideButtonBar::ShowChain() {
  SetVisible(true);
  if (FMenuNext) FMenuNext->ShowChain();
}

// ---- hints ----

void TSlideButtonBar::UpdateHint(int Index) {
  if (Index < 0) return;
  if (Index == FButtonCount) Index = 0;
  if (Index >= FHints.Count()) return;
  if (Hint == FHints[Index]) return;
  Hint = FHints[Index];
}

// ---- the pointer coming and going ----

bool TSlideButtonBar::ManagerKeyboardMode() const { return FMenuManager && FMenuManager->KeyboardMode(); }

// The pointer coming onto or leaving any bar of a chain ends its keyboard driving.
void TSlideButtonBar::MouseEnter() {
  TSlideControl::MouseEnter();
  if (ManagerKeyboardMode()) FMenuManager->LeaveKeyboardMode();
  SlideOpen();
}

void TSlideButtonBar::MouseLeave() {
  TSlideControl::MouseLeave();
  if (ManagerKeyboardMode()) FMenuManager->LeaveKeyboardMode();
  SlideShut();
}

void TSlideButtonBar::SlideOpen() {
  FWantOpen = true;
  ResumeTimer();
}

// An open bar's timer runs: its ticks close the bar and then pause the timer.
void TSlideButtonBar::SlideShut() { FWantOpen = false; }
