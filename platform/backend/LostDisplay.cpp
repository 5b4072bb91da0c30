#include "platform/backend/LostDisplay.h"

#include <unistd.h>

#include <utility>

namespace {

std::function<void()>& LostDisplayHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void SetLostDisplayHook(std::function<void()> hook) { LostDisplayHook() = std::move(hook); }

void EndForLostDisplay() {
  static bool running = false;  // the hook itself may touch the display by mistake: no second round
  if (!running && LostDisplayHook()) {
    running = true;
    try {
      LostDisplayHook()();
    } catch (...) {
    }
  }
  _exit(1);
}
