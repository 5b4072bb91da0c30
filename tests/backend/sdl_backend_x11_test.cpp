// The SDL backend on a bare X display (no window manager, as under Xvfb): stay-on-top windows
// stay above windows shown or raised after them, and a connection the server drops ends the
// program through the lost-display hook. A full-screen window says so before it maps, and holds
// the keyboard while it has the focus unless the child lock is off. Needs an X display; skipped
// without one.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/backend/SdlBackend.h"

// After gtest: Xlib's macros (Bool, Status...) would rewrite its names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

bool HaveDisplay() { return std::getenv("DISPLAY") != nullptr; }

// A window manager announces itself on the root window; it, not the backend, stacks windows.
bool WindowManagerRunning() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, AnyPropertyType, &type, &format, &count, &after,
                     &data);
  if (data) XFree(data);
  XCloseDisplay(d);
  return count > 0;
}

struct TX11Window {
  Display* Dpy = nullptr;
  Window Id = 0;
};

TX11Window X11WindowOf(TWindowId window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(SDL_GetWindowFromID(window), &info) || info.subsystem != SDL_SYSWM_X11) return {};
  return {info.info.x11.display, info.info.x11.window};
}

// Position among the root's children, bottom first; -1 when the window is not a child of the
// root (a window manager has framed it).
int StackPosition(const TX11Window& w) {
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  XSync(w.Dpy, False);
  if (!XQueryTree(w.Dpy, DefaultRootWindow(w.Dpy), &root, &parent, &children, &count)) return -1;
  int at = -1;
  for (unsigned i = 0; i < count; ++i)
    if (children[i] == w.Id) at = static_cast<int>(i);
  if (children) XFree(children);
  return at;
}

TWindowParams Params(bool stayOnTop) {
  TWindowParams p;
  p.Title = stayOnTop ? "above" : "plain";
  p.Bounds = Bounds(50, 50, 200, 150);
  p.Borderless = true;
  p.StayOnTop = stayOnTop;
  return p;
}

// Each case runs the backend in a child process that ends with _exit: SDL keeps a D-Bus
// connection from its start that it never frees, which LeakSanitizer would report.
[[noreturn]] void Finish(const char* failure) {
  if (failure) std::fprintf(stderr, "stacked below after: %s\n", failure);
  _exit(failure ? 1 : 0);
}

[[noreturn]] void ShowAndRaiseOverAStayOnTopWindow() {
  TSdlBackend backend;
  TWindowId above = backend.CreateWindow(Params(true));
  backend.ShowWindow(above, true);
  TX11Window aboveX = X11WindowOf(above);
  if (!aboveX.Dpy || StackPosition(aboveX) < 0) {
    std::fputs("not an X11 display, or its windows are framed\n", stderr);
    _exit(2);
  }
  TWindowId first = backend.CreateWindow(Params(false));
  TWindowId second = backend.CreateWindow(Params(false));
  struct TStep {
    const char* What;
    TWindowId Window;
    bool Show;  // else raise
  };
  const std::vector<TStep> steps = {
      {"first shown", first, true},
      {"second shown", second, true},
      {"first raised", first, false},
      {"second raised", second, false},
  };
  for (const TStep& step : steps) {
    if (step.Show)
      backend.ShowWindow(step.Window, true);
    else
      backend.RaiseWindow(step.Window);
    if (StackPosition(aboveX) < StackPosition(X11WindowOf(step.Window))) Finish(step.What);
  }
  Finish(nullptr);
}

TEST(SdlBackendX11DeathTest, StayOnTopWindowStaysAboveWindowsShownOrRaisedAfterIt) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display";
  if (WindowManagerRunning()) GTEST_SKIP() << "a window manager stacks the windows";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ShowAndRaiseOverAStayOnTopWindow(), testing::ExitedWithCode(0), "");
}

// Runs in a child process: the server is told to close this program's connection, as when the
// display goes away; the next request must end the process through the hook (a second
// child: this one ends with _exit as well).
[[noreturn]] void LoseTheDisplay() {
  TSdlBackend backend;
  backend.SetLostDisplayHandler([] { std::fputs("hook ran\n", stderr); });
  TWindowId window = backend.CreateWindow(Params(false));
  backend.ShowWindow(window, true);
  Display* other = XOpenDisplay(nullptr);
  XKillClient(other, X11WindowOf(window).Id);
  XCloseDisplay(other);
  TBackendEvent e;
  for (;;) backend.WaitEvent(e, 100);
}

TEST(SdlBackendX11DeathTest, LostDisplayRunsTheHookAndEndsTheProcess) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(LoseTheDisplay(), testing::ExitedWithCode(1), "hook ran");
}

// Runs in a child process: a request sent without waiting for its answer names a window destroyed
// meanwhile, as a wake-up sent from another thread while the program closes may. The error that
// comes back must not end the program.
[[noreturn]] void SendToAGoneWindow() {
  TSdlBackend backend;
  TWindowId window = backend.CreateWindow(Params(false));
  backend.ShowWindow(window, true);
  const TX11Window x11 = X11WindowOf(window);
  if (!x11.Dpy) _exit(3);
  backend.DestroyWindow(window);
  XSync(x11.Dpy, False);
  XClientMessageEvent message{};
  message.type = ClientMessage;
  message.window = x11.Id;
  message.format = 32;
  XSendEvent(x11.Dpy, x11.Id, False, NoEventMask, reinterpret_cast<XEvent*>(&message));
  XSync(x11.Dpy, False);  // the error arrives here
  TBackendEvent e;
  backend.WaitEvent(e, 10);
  std::fputs("lived on\n", stderr);
  _exit(0);
}

TEST(SdlBackendX11DeathTest, ARequestToAWindowThatIsGoneDoesNotEndTheProgram) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(SendToAGoneWindow(), testing::ExitedWithCode(0), "lived on");
}

TWindowParams FullScreenParams() {
  TWindowParams p;
  p.Title = "full";
  p.Borderless = true;
  p.FullScreen = true;
  return p;
}

bool HasAtom(Display* d, Window w, const char* property, const char* value) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, 32, False, XA_ATOM, &type, &format, &count, &after,
                     &data);
  const Atom wanted = XInternAtom(d, value, False);
  bool found = false;
  for (unsigned long i = 0; data && i < count; ++i) found = found || reinterpret_cast<Atom*>(data)[i] == wanted;
  if (data) XFree(data);
  return found;
}

// Runs in a child process. A window manager that starts managing the window, now or later, reads
// its state and hints before anything else: they must be there before the window maps.
[[noreturn]] void DescribeFullScreenBeforeMapping() {
  TSdlBackend backend;
  const TX11Window x11 = X11WindowOf(backend.CreateWindow(FullScreenParams()));
  if (!x11.Dpy) _exit(3);
  if (!HasAtom(x11.Dpy, x11.Id, "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN")) Finish("no full-screen state");
  XWMHints* hints = XGetWMHints(x11.Dpy, x11.Id);
  const bool input = hints && (hints->flags & InputHint) && hints->input;
  if (hints) XFree(hints);
  if (!input) Finish("no input hint");
  std::fputs("described\n", stderr);
  _exit(0);
}

TEST(SdlBackendX11DeathTest, FullScreenWindowCarriesItsStateAndInputHintBeforeItMaps) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(DescribeFullScreenBeforeMapping(), testing::ExitedWithCode(0), "described");
}

// What another client gets when it tries to take the keyboard.
int GrabFromElsewhere() {
  Display* other = XOpenDisplay(nullptr);
  if (!other) return -1;
  const int status = XGrabKeyboard(other, DefaultRootWindow(other), True, GrabModeAsync, GrabModeAsync, CurrentTime);
  XUngrabKeyboard(other, CurrentTime);
  XCloseDisplay(other);
  return status;
}

// Runs in a child process: the full-screen window shown on a bare display gets the focus, and with
// the lock holds the keyboard, so another client cannot take it; without the lock it can. Once
// the window goes, the keyboard is free again.
[[noreturn]] void HoldTheKeyboard(bool lock) {
  TSdlBackend backend(TSdlBackendOptions{.KeyboardLock = lock});
  const TWindowId window = backend.CreateWindow(FullScreenParams());
  backend.ShowWindow(window, true);
  backend.RaiseWindow(window);
  const int wanted = lock ? AlreadyGrabbed : GrabSuccess;
  const TX11Window x11 = X11WindowOf(window);
  int got = -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    TBackendEvent e;
    while (backend.WaitEvent(e, 0)) {
    }
    Window focus = None;
    int revert = 0;
    XGetInputFocus(x11.Dpy, &focus, &revert);
    got = GrabFromElsewhere();
    if ((focus == x11.Id && got == wanted) || std::chrono::steady_clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (got != wanted) Finish(lock ? "the keyboard was not held" : "the keyboard was held without the lock");
  backend.DestroyWindow(window);
  XSync(x11.Dpy, False);
  if (GrabFromElsewhere() != GrabSuccess) Finish("the keyboard stayed held after the window went");
  std::fputs("keyboard as wanted\n", stderr);
  _exit(0);
}

TEST(SdlBackendX11DeathTest, FullScreenWindowHoldsTheKeyboardOnlyWithTheLock) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display";
  if (WindowManagerRunning()) GTEST_SKIP() << "a window manager gives the focus";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (bool lock : {true, false}) {
    SCOPED_TRACE(lock ? "with the lock" : "without the lock");
    EXPECT_EXIT(HoldTheKeyboard(lock), testing::ExitedWithCode(0), "keyboard as wanted");
  }
}

}  // namespace
