// A second X client for the end-to-end tests of system-wide hot keys.
//   x11_keys_helper hold KEY   grabs Alt+KEY (Up, Down, Left, Right, End, Return) on the root
//                              window, prints "holding" and keeps it until killed
//   x11_keys_helper numlock    prints "numlock on" or "numlock off"
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

int Hold(Display* d, const char* name) {
  const KeySym sym = XStringToKeysym(name);
  if (sym == NoSymbol) return 2;
  XGrabKey(d, XKeysymToKeycode(d, sym), Mod1Mask, DefaultRootWindow(d), True, GrabModeAsync, GrabModeAsync);
  XSync(d, False);
  std::printf("holding\n");
  std::fflush(stdout);
  for (;;) pause();
}

int NumLock(Display* d) {
  Window root, child;
  int rx, ry, wx, wy;
  unsigned mask = 0;
  XQueryPointer(d, DefaultRootWindow(d), &root, &child, &rx, &ry, &wx, &wy, &mask);
  std::printf("numlock %s\n", (mask & Mod2Mask) ? "on" : "off");
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 1;
  if (argc == 3 && std::strcmp(argv[1], "hold") == 0) return Hold(d, argv[2]);
  // The connection is closed before leaving, so a leak check at exit has nothing to report.
  const int status = (argc == 2 && std::strcmp(argv[1], "numlock") == 0) ? NumLock(d) : 2;
  XCloseDisplay(d);
  return status;
}
