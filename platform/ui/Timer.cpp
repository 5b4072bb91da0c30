/*
 * Registers itself with Application and keeps the time of its next tick.
 */
#include "platform/ui/Timer.h"

#include "platform/ui/Application.h"

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
  Application->AddTimer(this);
  Restart();
}

TTimer::~TTimer() {
  if (Application) Application->RemoveTimer(this);
}

void TTimer::Restart() {
  FDue = (Application && Application->HasBackend() ? Application->Backend().NowMs() : 0) + FInterval;
}

void TTimer::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  if (FEnabled) Restart();
}

void TTimer::SetInterval(unsigned value) {
  if (value == FInterval) return;
  FInterval = value;
  Restart();
}

void TTimer::Fire(std::uint64_t now) {
  // Set before the handler runs and counted from now: an interval of 1000 fired at 5300 is next
  // due at 6300.
  FDue = now + FInterval;
  if (OnTimer) OnTimer(this);
}
