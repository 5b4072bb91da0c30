#include "platform/backend/X11Session.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <utility>

namespace {

std::function<void()>& LostDisplayHook() {
  static std::function<void()> hook;
  return hook;
}

// Xlib calls this once the connection is unusable; it must not return. A hook that throws or
// fails still ends the process.
int DisplayLost(Display*) {
  static bool running = false;  // the hook itself may touch X by mistake: no second round
  if (!running && LostDisplayHook()) {
    running = true;
    try {
      LostDisplayHook()();
    } catch (...) {
    }
  }
  _exit(1);
}

}  // namespace

void InstallX11LostDisplayHandler() { XSetIOErrorHandler(DisplayLost); }

void SetX11LostDisplayHook(std::function<void()> hook) { LostDisplayHook() = std::move(hook); }
