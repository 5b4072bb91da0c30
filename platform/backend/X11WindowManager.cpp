#include "platform/backend/X11WindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The window a WINDOW-typed property of window names; 0 when it names none.
Window WindowProperty(Display* d, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) != Success)
    return 0;
  const Window named = type == XA_WINDOW && format == 32 && count == 1 ? *reinterpret_cast<Window*>(data) : 0;
  if (data) XFree(data);
  return named;
}

int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

// A check window left behind by a window manager that ended no longer exists, or no longer names
// itself; reading it then fails quietly.
bool X11WindowManagerRunning(Display* display) {
  Display* d = display ? display : XOpenDisplay(nullptr);
  if (!d) return false;
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  auto* previous = XSetErrorHandler(IgnoreError);
  const Window named = WindowProperty(d, DefaultRootWindow(d), check);
  const bool running = named != 0 && WindowProperty(d, named, check) == named;
  XSync(d, False);
  XSetErrorHandler(previous);
  if (!display) XCloseDisplay(d);
  return running;
}
