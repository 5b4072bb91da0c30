#pragma once
// A timer component: OnTimer runs on the user-interface thread every Interval milliseconds
// while Enabled, measured on the backend's clock (virtual in tests). Ticks that the loop could
// not deliver in time are merged into one.
#include <cstdint>

#include "platform/ui/Component.h"

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  unsigned Interval() const { return FInterval; }
  void SetInterval(unsigned value);
  TNotifyEvent OnTimer;

  // The application's clock time of the next tick (only meaningful while running).
  std::uint64_t Due() const { return FDue; }
  bool Running() const { return FEnabled && FInterval > 0 && OnTimer; }
  // Called by the application when the time has come.
  void Fire(std::uint64_t now);

 private:
  void Restart();

  bool FEnabled = true;
  unsigned FInterval = 1000;
  std::uint64_t FDue = 0;
};
