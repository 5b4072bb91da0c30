/*
 * Ties a control to its animation timer and keeps the settings its look depends on. Ticks arrive
 * through a callback into the virtual SlideTick. The look setters store a value and end in
 * LookChanged, which marks the prepared picture stale and repaints unless FCustom is set.
 */
#include "controls/sliding/SlideControl.h"

TSlideControl::TSlideControl(TComponent* AOwner)
    : TCustomControl(AOwner), FTimerThread(std::make_unique<TSlideTimerThread>()) {
  // The tick is virtual, so a menu's timer runs the menu's SlideTick.
  FTimerThread->OnTick = [this](TObject* Sender) { SlideTick(Sender); };
  FTimerThread->SetTickInterval(FInterval);
}

TSlideControl::~TSlideControl() { EndTimer(); }

void TSlideControl::BeforeDestruction() {
  EndTimer();
  TCustomControl::BeforeDestruction();
}

void TSlideControl::EndTimer() {
  if (!FTimerThread) return;
  // The callback captures this, so it goes before the thread is told to end. BeforeDestruction and
  // the destructor both come here, so it can run more than once per control.
  FTimerThread->OnTick = nullptr;
  FTimerThread->Terminate();
}

bool TSlideControl::TimerRunning() const { return FTimerThread && !FTimerThread->Suspended(); }

void TSlideControl::PauseTimer() {
  if (FTimerThread) FTimerThread->Suspend();
}

void TSlideControl::ResumeTimer() {
  if (FTimerThread) FTimerThread->Resume();
}

void TSlideControl::SetInterval(int Value) {
  if (Value < 1 || Value > 1000) return;
  FInterval = Value;
  if (FTimerThread) FTimerThread->SetTickInterval(Value);
}

void TSlideControl::LookChanged() {
  if (FCustom) return;
  FImageValid = false;
  Repaint();
}

void TSlideControl::SetBevelWidth(int Value) {
  if (Value == FBevelWidth || Value < 0) return;
  FBevelWidth = Value;
  LookChanged();
}

// The flag is stored before LookChanged reads it, so turning it on draws nothing.
void TSlideControl::SetCustom(bool Value) {
  if (Value == FCustom) return;
  FCustom = Value;
  LookChanged();
}

void TSlideControl::UpdateBevelColors() {
  const TBevelColors colors = BevelColorsFor(Color());
  FHighlightColor = colors.Highlight;
  FShadowColor = colors.Shadow;
  FDisabledColor = colors.Disabled;
}

// TControl::SetColor stores the value and calls this only when it changed.
void TSlideControl::ColorChanged() {
  if (FCustom) return;
  UpdateBevelColors();
  LookChanged();
}

void TSlideControl::FontChanged() { LookChanged(); }

void TSlideControl::TextChanged() { LookChanged(); }
