#pragma once
// Notices a component's destruction, so that code running a nested message loop (the sliding
// controls' 50 ms waits) can tell afterwards whether the object it works on still exists.
#include "platform/ui/Component.h"

class TDestroyWatch : public TComponent {
 public:
  explicit TDestroyWatch(TComponent* watched) : TComponent(nullptr), FWatched(watched) {
    if (FWatched) FreeNotification(FWatched);
  }
  ~TDestroyWatch() override {
    // The watched component must not tell a watch that has gone.
    if (FWatched) {
      FWatched->RemoveFreeNotification(this);
      RemoveFreeNotification(FWatched);
    }
  }
  bool Gone() const { return FWatched == nullptr; }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    if (Operation == opRemove && AComponent == FWatched) FWatched = nullptr;
  }

 private:
  TComponent* FWatched;
};
