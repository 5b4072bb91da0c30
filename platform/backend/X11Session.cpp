#include "platform/backend/X11Session.h"

#include <X11/Xlib.h>

#include "platform/backend/LostDisplay.h"

namespace {

// Xlib calls this once the connection is unusable; it must not return.
int DisplayLost(Display*) { EndForLostDisplay(); }

XErrorHandler& EarlierErrorHandler() {
  static XErrorHandler handler = nullptr;
  return handler;
}

// Requests sent without waiting for their answer may name a window that another thread, or the
// server, has destroyed meanwhile (the library's wake-up of a waiting loop is such a request);
// the window being gone is no fault of the program. Other errors go on to the handler before.
int OnXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
  return EarlierErrorHandler() ? EarlierErrorHandler()(display, error) : 0;
}

}  // namespace

void InstallX11LostDisplayHandler() {
  XSetIOErrorHandler(DisplayLost);
  XErrorHandler earlier = XSetErrorHandler(OnXError);
  if (earlier != OnXError) EarlierErrorHandler() = earlier;
}
