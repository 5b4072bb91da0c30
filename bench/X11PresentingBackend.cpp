/*
 * Presents a program's drawing to a real, screen-sized X window while the base class supplies the
 * rest of the backend. Create opens the display, maps the window and builds the pixel store and
 * presenter; it yields null if any required step fails. Afterwards each present is clipped and
 * passed to that one presenter, whatever window it was meant for.
 */
#include "bench/X11PresentingBackend.h"

#include "platform/backend/X11Present.h"
#include "platform/backend/X11SharedPixels.h"

// After the program's headers: Xlib's macros (Bool, Status...) would rewrite their names.
#include <X11/Xlib.h>

struct TX11PresentingBackend::TX11 {
  Display* Dpy = nullptr;
  ::Window Id = 0;
  std::unique_ptr<TX11SharedPixels> Store;
  std::unique_ptr<TX11Presenter> Presenter;

  ~TX11() {
    // The presenter was given the store's raw pointer and both were made on this connection, so
    // they go first, then the window, and the display last.
    Presenter.reset();
    Store.reset();
    if (Id) XDestroyWindow(Dpy, Id);
    if (Dpy) XCloseDisplay(Dpy);
  }

  // A borderless window over the whole screen, shown, so that the server copies every presented
  // pixel to the screen.
  bool Open(int width, int height) {
    Dpy = XOpenDisplay(nullptr);
    // Returning early is enough here: the destructor closes the display if it was opened and skips
    // the window while Id is still zero.
    if (!Dpy || DisplayWidth(Dpy, DefaultScreen(Dpy)) < width || DisplayHeight(Dpy, DefaultScreen(Dpy)) < height)
      return false;
    XSetWindowAttributes attributes{};
    // Override-redirect keeps a window manager from intercepting the map request, so the window
    // keeps its place and size.
    attributes.override_redirect = True;
    attributes.event_mask = StructureNotifyMask;
    Id = XCreateWindow(Dpy, DefaultRootWindow(Dpy), 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                       0, CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
    XMapWindow(Dpy, Id);
    XEvent e;
    // XMapWindow only queues a request. XWindowEvent flushes it and blocks until the server
    // reports the window mapped, which needs the StructureNotifyMask selected at creation; without
    // that mask this loop would never end.
    do XWindowEvent(Dpy, Id, StructureNotifyMask, &e);
    while (e.type != MapNotify);
    Store = TX11SharedPixels::Create(Dpy);
    Presenter = TX11Presenter::Create(Dpy, Id, true, 1, Store.get());
    return Presenter != nullptr;
  }
};

std::unique_ptr<TX11PresentingBackend> TX11PresentingBackend::Create(int width, int height) {
  auto x11 = std::make_unique<TX11>();
  if (!x11->Open(width, height)) return nullptr;
  return std::unique_ptr<TX11PresentingBackend>(new TX11PresentingBackend(width, height, std::move(x11)));
}

TX11PresentingBackend::TX11PresentingBackend(int width, int height, std::unique_ptr<TX11> x11)
    : THeadlessBackend(width, height), FX11(std::move(x11)) {}

TX11PresentingBackend::~TX11PresentingBackend() = default;

bool TX11PresentingBackend::PresentsInPlace(const TBitmap& backing) const {
  return FX11->Presenter->PresentsInPlace(backing);
}

TPixelStore* TX11PresentingBackend::BackingStore(TWindowId) { return FX11->Store.get(); }

void TX11PresentingBackend::Present(TWindowId, const TBitmap& backing, const TRect& rect) {
  FX11->Presenter->Present(backing, rect.Intersected(backing.BoundsRect()));
}

void TX11PresentingBackend::Flush() { FX11->Presenter->Flush(); }
