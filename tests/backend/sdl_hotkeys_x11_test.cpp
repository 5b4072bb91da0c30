// System-wide hot keys of the SDL backend on an X display: a key another client holds fails at
// registration (and the others still register), a registered key is held with every lock modifier
// (Caps Lock, Num Lock) so no other client can take it in any lock state, and releasing it frees
// every one of those grabs. Needs an X display; skipped without one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/backend/Input.h"
#include "platform/backend/SdlBackend.h"

// After gtest: Xlib's macros (Bool, Status...) would rewrite its names.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

bool GBadAccess = false;
int NoteBadAccess(Display*, XErrorEvent* e) {
  if (e->error_code == BadAccess) GBadAccess = true;
  return 0;
}

// Whether another client could grab key with these modifiers on the root window (and if so,
// lets it go again).
bool OtherClientCanGrab(Display* d, KeySym sym, unsigned modifiers) {
  const int code = XKeysymToKeycode(d, sym);
  XSync(d, False);
  GBadAccess = false;
  auto previous = XSetErrorHandler(NoteBadAccess);
  XGrabKey(d, code, modifiers, DefaultRootWindow(d), True, GrabModeAsync, GrabModeAsync);
  XSync(d, False);
  XSetErrorHandler(previous);
  if (!GBadAccess) XUngrabKey(d, code, modifiers, DefaultRootWindow(d));
  XSync(d, False);
  return !GBadAccess;
}

[[noreturn]] void Finish(const char* failure) {
  if (failure) std::fprintf(stderr, "%s\n", failure);
  _exit(failure ? 1 : 0);
}

// Runs in a child process (SDL keeps a connection it never frees, which LeakSanitizer reports).
[[noreturn]] void RegisterAgainstAnotherClient() {
  Display* other = XOpenDisplay(nullptr);
  if (!other) Finish("no second connection");
  // Another program holds Alt+Left before ours starts.
  const int left = XKeysymToKeycode(other, XK_Left);
  XGrabKey(other, left, Mod1Mask, DefaultRootWindow(other), True, GrabModeAsync, GrabModeAsync);
  XSync(other, False);

  TSdlBackend backend;
  TWindowParams params;
  params.Title = "hot keys";
  params.Bounds = Bounds(10, 10, 100, 80);
  params.Borderless = true;
  backend.CreateWindow(params);
  if (backend.RegisterHotKey(1, MOD_ALT, VK_LEFT)) Finish("a key held by another client registered");
  if (!backend.RegisterHotKey(2, MOD_ALT, VK_RIGHT)) Finish("a free key did not register");
  if (!backend.RegisterHotKey(3, MOD_ALT, VK_END)) Finish("a key after a failed one did not register");

  // Every lock state of the registered key is ours.
  for (unsigned lock : {0u, unsigned(LockMask), unsigned(Mod2Mask), unsigned(LockMask | Mod2Mask)})
    if (OtherClientCanGrab(other, XK_Right, Mod1Mask | lock))
      Finish("another client took a registered key in a lock state");
  // The failed key was not left half-grabbed: the other client's hold is intact, and Alt+Left
  // with Num Lock is free for anyone.
  if (!OtherClientCanGrab(other, XK_Left, Mod1Mask | Mod2Mask)) Finish("a failed registration left a grab behind");

  backend.UnregisterHotKey(2);
  for (unsigned lock : {0u, unsigned(LockMask), unsigned(Mod2Mask), unsigned(LockMask | Mod2Mask)})
    if (!OtherClientCanGrab(other, XK_Right, Mod1Mask | lock)) Finish("a released key is still held in a lock state");
  XCloseDisplay(other);
  Finish(nullptr);
}

}  // namespace

TEST(SdlHotKeysX11DeathTest, KeysHeldElsewhereFailAndRegisteredKeysHoldEveryLockState) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RegisterAgainstAnotherClient(), testing::ExitedWithCode(0), "");
}
