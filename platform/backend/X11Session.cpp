#include "platform/backend/X11Session.h"

#include <X11/Xlib.h>

#include "platform/backend/LostDisplay.h"

namespace {

// Xlib calls this once the connection is unusable; it must not return.
int DisplayLost(Display*) { EndForLostDisplay(); }

}  // namespace

void InstallX11LostDisplayHandler() { XSetIOErrorHandler(DisplayLost); }
