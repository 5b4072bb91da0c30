#include "platform/backend/SdlBackend.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <wayland-client-core.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/BareWaylandWindows.h"
#include "platform/backend/CursorBits.h"
#include "platform/backend/DisplayScale.h"
#include "platform/backend/LostDisplay.h"
#include "platform/backend/ScaledCopy.h"
#include "platform/backend/SdlHotKeys.h"
#include "platform/backend/SdlRendererPresent.h"
#include "platform/backend/SessionBus.h"
#include "platform/backend/WaylandReader.h"
#include "platform/backend/WaylandSharedPixels.h"
#include "platform/backend/WaylandShmPresent.h"
#include "platform/backend/X11Dpi.h"
#include "platform/backend/X11Present.h"
#include "platform/backend/X11Session.h"
#include "platform/backend/X11SharedPixels.h"
#include "platform/backend/X11WindowManager.h"
#include "platform/backend/X11WindowRequests.h"

struct TSdlBackend::TImpl {
  Uint32 WakeEvent = 0;
  bool Wayland = false;
  // Wayland windows are made with a bare surface, without SDL's EGL one (see BareWaylandWindows.h).
  bool BareWindows = false;
  // Whether full-screen windows hold the desktop's keys while they have the keyboard.
  bool KeyboardLock = true;
  int FrameIntervalMs = 16;
  // Physical pixels per unit of SDL's window and pointer coordinates: 1 on X11; on Wayland, where
  // windows are placed in the output's points, the output's scale.
  int PointScale = 1;
  // The compositor's connection, known from the first window on; SDL goes on quietly when it
  // breaks, so the backend looks after each wait.
  wl_display* WaylandDisplay = nullptr;
  // Keeps the compositor's socket read while the user-interface thread is busy.
  std::unique_ptr<TWaylandReader> WaylandReader;
  // Between the program's logical pixels and the screen's: windows, presents, pointer positions
  // and cursors go through it.
  TDisplayScale Scale;
  TShiftState Buttons = 0;
  std::map<TSystemCursor, SDL_Cursor*> SystemCursors;
  TSdlHotKeys HotKeys;
  // Windows on X11 are presented straight through X11, which unlike SDL's window surface
  // does not wait for the server on every present; the others use the window surface.
  std::map<TWindowId, std::unique_ptr<TX11Presenter>> Presenters;
  // Windows on Wayland are presented in shared memory at their full pixel density; through SDL's
  // renderer where the compositor offers no shared memory.
  std::map<TWindowId, std::unique_ptr<TWaylandShmPresenter>> ShmPresenters;
  std::map<TWindowId, std::unique_ptr<TSdlRendererPresenter>> RendererPresenters;
  // Where the backings of windows on X11 keep their pixels at scale 1: in shared memory the server
  // reads, so presenting copies nothing on this side. Made with the first X11 window.
  std::unique_ptr<TX11SharedPixels> SharedPixels;
  // The same on Wayland: backings the compositor reads where they lie, at scale 1.
  std::unique_ptr<TWaylandSharedPixels> WaylandPixels;
  // Stay-on-top windows in the order they were made, raised again whenever another window
  // comes up.
  std::vector<TWindowId> StayOnTop;
  // Full-screen windows, whose full-screen state is asked for again once they are mapped.
  std::vector<TWindowId> FullScreen;

  // SDL's window and pointer coordinates to the program's logical pixels, and back.
  int ToLogical(int sdl) const { return Scale.ToLogical(sdl * PointScale); }
  TPoint ToLogical(TPoint sdl) const { return {ToLogical(sdl.X), ToLogical(sdl.Y)}; }
  int ToSdl(int physical) const { return physical / PointScale; }
};

namespace {

SDL_Window* Win(TWindowId id) { return SDL_GetWindowFromID(id); }

bool X11InfoOf(SDL_Window* w, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(w, &info) && info.subsystem == SDL_SYSWM_X11;
}

wl_display* WaylandDisplayOf(SDL_Window* w) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return nullptr;
  return info.info.wl.display;
}

std::unique_ptr<TWaylandShmPresenter> WaylandShmPresenterFor(SDL_Window* w, int scale,
                                                             std::unique_ptr<TWaylandSharedPixels>& shared) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return nullptr;
  if (scale == 1 && !shared) shared = TWaylandSharedPixels::Create(info.info.wl.display);
  return TWaylandShmPresenter::Create(info.info.wl.display, info.info.wl.surface, scale, shared.get());
}

// Made before the window is first shown, so window managers place it as a splash: above the
// others, without a frame, never tiled.
void MarkX11Splash(SDL_Window* w) {
  SDL_SysWMinfo info;
  if (!X11InfoOf(w, info)) return;
  Display* d = info.info.x11.display;
  Atom type = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False);
  Atom splash = XInternAtom(d, "_NET_WM_WINDOW_TYPE_SPLASH", False);
  XChangeProperty(d, info.info.x11.window, type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&splash), 1);
}

std::unique_ptr<TX11Presenter> X11PresenterFor(SDL_Window* w, int scale, std::unique_ptr<TX11SharedPixels>& shared) {
  SDL_SysWMinfo info;
  if (!X11InfoOf(w, info)) return nullptr;
  if (scale == 1 && !shared) shared = TX11SharedPixels::Create(info.info.x11.display);
  return TX11Presenter::Create(info.info.x11.display, info.info.x11.window, true, scale, shared.get());
}

bool Shown(SDL_Window* w) {
  return (SDL_GetWindowFlags(w) & (SDL_WINDOW_SHOWN | SDL_WINDOW_HIDDEN)) == SDL_WINDOW_SHOWN;
}

bool ExposeQueued(TWindowId window) {
  SDL_Event events[64];
  int n = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  for (int i = 0; i < n; ++i)
    if (events[i].window.windowID == window && events[i].window.event == SDL_WINDOWEVENT_EXPOSED) return true;
  return false;
}

// A window just shown is not on the screen until the window system exposes it: what is
// presented before then is lost, and a program busy starting up would show an empty window
// until its loop runs again. Waits for the expose, briefly; the events stay queued.
void AwaitExposed(TWindowId window) {
  constexpr Uint64 kLongestWaitMs = 250;
  Uint64 end = SDL_GetTicks64() + kLongestWaitMs;
  for (;;) {
    SDL_PumpEvents();
    if (ExposeQueued(window) || SDL_GetTicks64() >= end) return;
    SDL_Delay(2);
  }
}

// The full-screen state, the input hint and the user time, on an X11 window not mapped yet. The
// user time is when the user asked for the program, as the launcher says, or else now.
void PrepareX11FullScreenWindow(SDL_Window* w) {
  SDL_SysWMinfo info;
  if (!X11InfoOf(w, info)) return;
  Display* d = info.info.x11.display;
  const Window x = info.info.x11.window;
  const char* startupId = std::getenv("DESKTOP_STARTUP_ID");
  Time userTime = startupId ? StartupIdTime(startupId) : CurrentTime;
  if (userTime == CurrentTime) userTime = X11ServerTime(d, x);
  PrepareX11FullScreen(d, x, userTime);
}

// Once mapped, the full-screen state is asked for again, for window managers that heed only
// requests. Nothing is asked where no window manager runs.
void RequestX11FullScreenWindow(SDL_Window* w) {
  SDL_SysWMinfo info;
  if (!X11InfoOf(w, info) || !X11WindowManagerRunning(info.info.x11.display)) return;
  RequestX11FullScreen(info.info.x11.display, info.info.x11.window);
}

// The keyboard to a shown window. A window manager is asked to activate it: it then gives it the
// keyboard and puts a full-screen window above the desktop's panels, where focus set behind its
// back leaves it believing another window active. Without one only the program can give the
// window the keyboard, and a window that had it and went would leave it to nobody.
void ActivateX11Window(SDL_Window* w) {
  SDL_SysWMinfo info;
  if (!Shown(w) || !X11InfoOf(w, info)) return;
  Display* d = info.info.x11.display;
  const Window x = info.info.x11.window;
  if (!X11WindowManagerRunning(d))
    XSetInputFocus(d, x, RevertToParent, CurrentTime);
  else if (!X11WindowActive(d, x))
    RequestX11Activation(d, x, X11ServerTime(d, x));
  XFlush(d);
}

// Restacked only: an activation would take the keyboard, and the layer above the panels, from
// the window the user works in.
void RaiseX11Window(SDL_Window* w) {
  SDL_SysWMinfo info;
  if (!X11InfoOf(w, info)) return;
  XRaiseWindow(info.info.x11.display, info.info.x11.window);
  XFlush(info.info.x11.display);
}

// The window surface of a window system other than X11. Scaled, the rectangle's blocks are made
// first and then converted to the surface's format.
void PresentOnSurface(SDL_Window* w, const TBitmap& backing, const TRect& rect, int scale) {
  SDL_Surface* s = SDL_GetWindowSurface(w);
  if (!s) return;
  TRect r = rect.Intersected({0, 0, std::min(s->w / scale, backing.Width()), std::min(s->h / scale, backing.Height())});
  if (r.IsEmpty()) return;
  const int width = r.Width() * scale, height = r.Height() * scale;
  std::vector<TPixel> scaled;
  const void* from = backing.ScanLine(r.Top) + r.Left;
  int pitch = backing.Width() * 4;
  if (scale > 1) {
    scaled.resize(static_cast<std::size_t>(width) * height);
    CopyScaled(backing, r, scale, scaled.data(), static_cast<std::size_t>(width));
    from = scaled.data();
    pitch = width * 4;
  }
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  auto* dst = static_cast<Uint8*>(s->pixels) + r.Top * scale * s->pitch + r.Left * scale * s->format->BytesPerPixel;
  SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, from, pitch, s->format->format, dst, s->pitch);
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  SDL_Rect sr{r.Left * scale, r.Top * scale, width, height};
  SDL_UpdateWindowSurfaceRects(w, &sr, 1);
}

TShiftState Modifiers(Uint16 mod) {
  TShiftState s = 0;
  if (mod & KMOD_SHIFT) s |= ssShift;
  if (mod & KMOD_ALT) s |= ssAlt;
  if (mod & KMOD_CTRL) s |= ssCtrl;
  return s;
}

bool ButtonOf(Uint8 sdlButton, TMouseButton& button) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: button = mbLeft; return true;
    case SDL_BUTTON_RIGHT: button = mbRight; return true;
    case SDL_BUTTON_MIDDLE: button = mbMiddle; return true;
    default: return false;
  }
}

std::uint16_t VirtualKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<std::uint16_t>('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<std::uint16_t>('0' + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<std::uint16_t>(VK_F1 + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_TAB: return VK_TAB;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    default: return 0;
  }
}

// Only real window systems: without one SDL would quietly take its off-screen driver and the
// windows would never be seen. A Wayland session gets a native Wayland window, anything else an
// X11 one. An X server may refuse a connection opened right after another closed, so the start
// is tried a few times. SDL_VIDEODRIVER in the environment still decides.
void StartVideo() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "wayland,x11" : "x11,wayland");
  for (int attempt = 0; attempt < 3; ++attempt)
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return;
  throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
}

// The display's refresh period, 60 Hz where the window system does not say.
int FrameInterval() {
  SDL_DisplayMode mode;
  const int hz = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  return std::max(1, 1000 / hz);
}

bool Driver(const char* name) {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, name) == 0;
}

// The display in physical pixels; SDL gives it in its own coordinates.
TRect PhysicalScreen(int pointScale) {
  SDL_Rect r;
  if (SDL_GetDisplayBounds(0, &r) != 0) return {0, 0, 1024, 768};
  return Bounds(r.x * pointScale, r.y * pointScale, r.w * pointScale, r.h * pointScale);
}

// A scaled Wayland output is described in points; its native mode, the first and largest one
// SDL lists, is in pixels. Their ratio is the output's scale.
int WaylandOutputScale() {
  SDL_DisplayMode native, desktop;
  if (SDL_GetDisplayMode(0, 0, &native) != 0 || SDL_GetDesktopDisplayMode(0, &desktop) != 0 || desktop.w <= 0) return 1;
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(native.w) / desktop.w)));
}

// The program scales itself as desktop programs do: on X11 from GDK_SCALE, Xft.dpi or the
// screen's size; on Wayland from the output's scale. Other window systems scale the windows
// of programs themselves.
int ChooseScale(bool wayland, int pointScale) {
  if (!wayland && !Driver("x11")) return 1;
  TScaleSources sources;
  if (wayland) {
    sources.OutputScale = pointScale;
  } else {
    if (const char* gdk = std::getenv("GDK_SCALE")) sources.GdkScale = gdk;
    sources.XftDpi = X11XftDpi();
  }
  const TRect screen = PhysicalScreen(pointScale);
  sources.ScreenWidth = screen.Width();
  sources.ScreenHeight = screen.Height();
  return ChooseDisplayScale(sources);
}

}  // namespace

void TSdlBackend::SetDesktopId(const char* id) { setenv("SDL_VIDEO_WAYLAND_WMCLASS", id, 1); }

TSdlBackend::TSdlBackend(const TSdlBackendOptions& options) : FImpl(std::make_unique<TImpl>()) {
  FImpl->KeyboardLock = options.KeyboardLock;
  KeepSessionBusFromStarting();
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint("SDL_QUIT_ON_LAST_WINDOW_CLOSE", "0");
  // SDL lets Alt+Tab out of a full-screen window holding the keyboard by minimizing it, which
  // would undo the child lock (and on Wayland hide the program behind the desktop).
  SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, "0");
  StartVideo();
  FImpl->Wayland = Driver("wayland");
  if (FImpl->Wayland) {
    FImpl->PointScale = WaylandOutputScale();
    FImpl->BareWindows = OfferBareWaylandWindows();
  } else {
    InstallX11LostDisplayHandler();
  }
  FImpl->Scale.Factor = ChooseScale(FImpl->Wayland, FImpl->PointScale);
  FImpl->FrameIntervalMs = FrameInterval();
  FImpl->WakeEvent = SDL_RegisterEvents(1);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);  // key presses of the system-wide hot keys
}

TSdlBackend::~TSdlBackend() {
  SetLostDisplayHook(nullptr);
  FImpl->HotKeys.Clear();
  for (auto& [kind, cursor] : FImpl->SystemCursors) SDL_FreeCursor(cursor);
  FImpl->Presenters.clear();  // before SDL closes the X display
  FImpl->RendererPresenters.clear();
  FImpl->ShmPresenters.clear();
  FImpl->SharedPixels.reset();
  FImpl->WaylandPixels.reset();
  FImpl->WaylandReader.reset();
  WithdrawBareWaylandWindows();
  SDL_Quit();
}

TRect TSdlBackend::ScreenRect() { return FImpl->Scale.ToLogical(PhysicalScreen(FImpl->PointScale)); }

// ---- windows ----

TWindowId TSdlBackend::CreateWindow(const TWindowParams& params) {
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (params.Borderless) flags |= SDL_WINDOW_BORDERLESS;
  if (params.StayOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  flags |= FullScreenFlags(params);
  if (!params.Borderless) flags |= SDL_WINDOW_RESIZABLE;
  // On Wayland the window's pixels are the output's, not its points: the program draws them.
  if (FImpl->Wayland) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  // Presented in shared memory: no EGL surface, and no GL stack loaded for one.
  if (FImpl->BareWindows) flags |= SDL_WINDOW_VULKAN;
  // Full-screen: sized to the display, which is what stays when no window manager exists.
  const TRect b = params.FullScreen ? PhysicalScreen(FImpl->PointScale) : FImpl->Scale.ToPhysical(params.Bounds);
  SDL_Window* w = SDL_CreateWindow(params.Title.c_str(), FImpl->ToSdl(b.Left), FImpl->ToSdl(b.Top),
                                   std::max(FImpl->ToSdl(b.Width()), 1), std::max(FImpl->ToSdl(b.Height()), 1), flags);
  if (!w) throw std::runtime_error(std::string("SDL_CreateWindow: ") + SDL_GetError());
  FImpl->HotKeys.NoteWindow(w);
  if (FImpl->Wayland && !FImpl->WaylandDisplay && (FImpl->WaylandDisplay = WaylandDisplayOf(w)))
    FImpl->WaylandReader = std::make_unique<TWaylandReader>(FImpl->WaylandDisplay);
  TWindowId id = SDL_GetWindowID(w);
  if (auto presenter = X11PresenterFor(w, FImpl->Scale.Factor, FImpl->SharedPixels)) {
    if (params.Kind == wkSplash) MarkX11Splash(w);
    FImpl->Presenters[id] = std::move(presenter);
  } else if (FImpl->Wayland) {
    if (auto shm = WaylandShmPresenterFor(w, FImpl->Scale.Factor, FImpl->WaylandPixels))
      FImpl->ShmPresenters[id] = std::move(shm);
    else if (auto rendered = TSdlRendererPresenter::Create(w, FImpl->Scale.Factor))
      FImpl->RendererPresenters[id] = std::move(rendered);
  }
  if (params.StayOnTop) FImpl->StayOnTop.push_back(id);
  if (params.FullScreen) PrepareFullScreen(w);
  return id;
}

// Says why the connection to the compositor ended, then ends as on a lost display.
[[noreturn]] void TSdlBackend::EndForLostWayland() {
  const int error = wl_display_get_error(FImpl->WaylandDisplay);
  const wl_interface* interface = nullptr;
  std::uint32_t objectId = 0;
  const std::uint32_t code = wl_display_get_protocol_error(FImpl->WaylandDisplay, &interface, &objectId);
  if (error == EPROTO)
    std::fprintf(stderr, "Tiko Daub: the compositor ended the connection (protocol error %u on %s %u)\n", code,
                 interface ? interface->name : "an object", objectId);
  else
    std::fprintf(stderr, "Tiko Daub: the connection to the compositor was lost (%s)\n", std::strerror(error));
  EndForLostDisplay();
}

// Full-screen as the window system understands it. On Wayland the xdg-shell full-screen request,
// through SDL. On X11 the full-screen state, written on the window before it maps and asked for
// once it has (PrepareFullScreen, ShowWindow): SDL would ask only after mapping and then wait for
// an answer, in vain where no window manager runs, where the window sized to the display is what
// full-screen means. The window is resizable there, since managers refuse full-screen to a window
// of fixed size, or float it as a dialog.
std::uint32_t TSdlBackend::FullScreenFlags(const TWindowParams& params) const {
  if (!params.FullScreen) return 0;
  return Driver("x11") ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// The child lock: while the full-screen window has the keyboard it holds the desktop's keys too
// (an X11 keyboard grab; on Wayland the compositor's keyboard-shortcuts inhibitor), which SDL
// takes when the window gains the focus and gives up when it loses it.
void TSdlBackend::PrepareFullScreen(SDL_Window* w) {
  PrepareX11FullScreenWindow(w);
  FImpl->FullScreen.push_back(SDL_GetWindowID(w));
  if (FImpl->KeyboardLock) SDL_SetWindowKeyboardGrab(w, SDL_TRUE);
}

void TSdlBackend::DestroyWindow(TWindowId window) {
  FImpl->Presenters.erase(window);
  FImpl->ShmPresenters.erase(window);
  FImpl->RendererPresenters.erase(window);
  std::erase(FImpl->StayOnTop, window);
  std::erase(FImpl->FullScreen, window);
  if (SDL_Window* w = Win(window)) {
    SDL_SetWindowKeyboardGrab(w, SDL_FALSE);
    FImpl->HotKeys.ForgetWindow(w);
    SDL_DestroyWindow(w);
  }
}

void TSdlBackend::ShowWindow(TWindowId window, bool visible) {
  SDL_Window* w = Win(window);
  if (!w) return;
  if (!visible) {
    SDL_HideWindow(w);
    return;
  }
  bool wasShown = Shown(w);
  SDL_ShowWindow(w);
  // The full-screen window is the program itself: it comes up full-screen and active, whatever
  // the window manager made of it when it mapped.
  if (!wasShown && std::ranges::count(FImpl->FullScreen, window) != 0) {
    RequestX11FullScreenWindow(w);
    ActivateX11Window(w);
  }
  RaiseStayOnTop();
  // A Wayland compositor shows a window only once its first picture is committed, and reports no
  // expose to wait for: what is presented next is its first frame.
  if (!wasShown && !FImpl->Wayland) AwaitExposed(window);
}

void TSdlBackend::RaiseWindow(TWindowId window) {
  SDL_Window* w = Win(window);
  // Wayland leaves stacking and focus to the compositor, which gives a new window the keyboard
  // itself; an activation asked for a window that goes before the compositor answers (the splash
  // moving into the main window) even brings some compositors down.
  if (!w || FImpl->Wayland) return;
  RaiseX11Window(w);
  RaiseStayOnTop();
  ActivateX11Window(w);
}

// Without a window manager, raising is what keeps a stay-on-top window above the others; a
// window manager keeps it above by its state. Neither is made active: a full-screen window that
// lost the keyboard to it would lose its place above the desktop's panels, or under some
// managers its full-screen state.
void TSdlBackend::RaiseStayOnTop() {
  if (FImpl->Wayland) return;
  for (TWindowId id : FImpl->StayOnTop)
    if (SDL_Window* w = Win(id); w && Shown(w)) RaiseX11Window(w);
}

void TSdlBackend::SetWindowTitle(TWindowId window, const std::string& title) {
  if (SDL_Window* w = Win(window)) SDL_SetWindowTitle(w, title.c_str());
}

void TSdlBackend::SetWindowBounds(TWindowId window, const TRect& bounds) {
  SDL_Window* w = Win(window);
  if (!w) return;
  const TRect b = FImpl->Scale.ToPhysical(bounds);
  SDL_SetWindowPosition(w, FImpl->ToSdl(b.Left), FImpl->ToSdl(b.Top));
  SDL_SetWindowSize(w, std::max(FImpl->ToSdl(b.Width()), 1), std::max(FImpl->ToSdl(b.Height()), 1));
}

TRect TSdlBackend::WindowBounds(TWindowId window) {
  SDL_Window* w = Win(window);
  if (!w) return {};
  int x, y, width, height;
  SDL_GetWindowPosition(w, &x, &y);
  SDL_GetWindowSize(w, &width, &height);
  const int p = FImpl->PointScale;
  return FImpl->Scale.ToLogical(Bounds(x * p, y * p, width * p, height * p));
}

TPixelStore* TSdlBackend::BackingStore(TWindowId window) {
  if (FImpl->Presenters.contains(window)) return FImpl->SharedPixels.get();
  return FImpl->ShmPresenters.contains(window) ? FImpl->WaylandPixels.get() : nullptr;
}

void TSdlBackend::Present(TWindowId window, const TBitmap& backing, const TRect& rect) {
  SDL_Window* w = Win(window);
  if (!w) return;
  const int scale = FImpl->Scale.Factor;
  if (auto shm = FImpl->ShmPresenters.find(window); shm != FImpl->ShmPresenters.end()) {
    int width, height;
    SDL_GetWindowSizeInPixels(w, &width, &height);
    return shm->second->Present(backing, rect, width, height);
  }
  if (auto rendered = FImpl->RendererPresenters.find(window); rendered != FImpl->RendererPresenters.end())
    return rendered->second->Present(backing, rect);
  auto presenter = FImpl->Presenters.find(window);
  if (presenter == FImpl->Presenters.end()) return PresentOnSurface(w, backing, rect, scale);
  int width, height;
  SDL_GetWindowSize(w, &width, &height);
  TRect r =
      rect.Intersected({0, 0, std::min(width / scale, backing.Width()), std::min(height / scale, backing.Height())});
  presenter->second->Present(backing, r);
  // The strip a scaled window may have beyond its last whole blocks goes with the edge beside it.
  if (scale > 1 && (r.Right == backing.Width() || r.Bottom == backing.Height()))
    presenter->second->FillBeyond(backing, width, height);
}

int TSdlBackend::FrameIntervalMs() { return FImpl->FrameIntervalMs; }

bool TSdlBackend::InputWaiting() {
  SDL_PumpEvents();
  return SDL_HasEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL) == SDL_TRUE;
}

void TSdlBackend::Flush() {
  for (auto& [window, presenter] : FImpl->Presenters) presenter->Flush();
  for (auto& [window, presenter] : FImpl->RendererPresenters) presenter->Flush();
  for (auto& [window, presenter] : FImpl->ShmPresenters) presenter->Flush();
}

// ---- events ----

static bool WindowEvent(const SDL_WindowEvent& w, const TSdlBackend::TImpl& impl, TBackendEvent& e) {
  e.Window = w.windowID;
  switch (w.event) {
    case SDL_WINDOWEVENT_ENTER: e.Kind = beMouseEnter; return true;
    case SDL_WINDOWEVENT_LEAVE: e.Kind = beMouseLeave; return true;
    case SDL_WINDOWEVENT_CLOSE: e.Kind = beCloseRequest; return true;
    case SDL_WINDOWEVENT_EXPOSED: e.Kind = beExpose; return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED: e.Kind = beFocusIn; return true;
    case SDL_WINDOWEVENT_FOCUS_LOST: e.Kind = beFocusOut; return true;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      e.Kind = beResize;
      e.Width = w.data1 * impl.PointScale / impl.Scale.Factor;
      e.Height = w.data2 * impl.PointScale / impl.Scale.Factor;
      return true;
    case SDL_WINDOWEVENT_MOVED:
      e.Kind = beMove;
      e.X = impl.ToLogical(w.data1);
      e.Y = impl.ToLogical(w.data2);
      return true;
    default: return false;
  }
}

bool TSdlBackend::WaitEvent(TBackendEvent& event, int timeoutMs) {
  SDL_Event ev;
  for (;;) {
    int got = timeoutMs == 0 ? SDL_PollEvent(&ev) : SDL_WaitEventTimeout(&ev, timeoutMs < 0 ? 60'000 : timeoutMs);
    // The compositor went (the session ended) or dropped the connection: the program ends as on
    // a lost X display.
    if (FImpl->WaylandDisplay && wl_display_get_error(FImpl->WaylandDisplay) != 0) EndForLostWayland();
    if (!got) return false;
    TBackendEvent e;
    switch (ev.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (!ButtonOf(ev.button.button, e.Button)) continue;
        bool down = ev.type == SDL_MOUSEBUTTONDOWN;
        if (down)
          FImpl->Buttons |= ShiftOfButton(e.Button);
        else
          FImpl->Buttons &= ~ShiftOfButton(e.Button);
        e.Kind = down ? beMouseDown : beMouseUp;
        e.Window = ev.button.windowID;
        e.X = FImpl->ToLogical(ev.button.x);
        e.Y = FImpl->ToLogical(ev.button.y);
        e.Shift = FImpl->Buttons | Modifiers(SDL_GetModState());
        break;
      }
      case SDL_MOUSEMOTION:
        e.Kind = beMouseMove;
        e.Window = ev.motion.windowID;
        e.X = FImpl->ToLogical(ev.motion.x);
        e.Y = FImpl->ToLogical(ev.motion.y);
        e.Shift = FImpl->Buttons | Modifiers(SDL_GetModState());
        break;
      case SDL_KEYDOWN:
        e.Kind = beKeyDown;
        e.Window = ev.key.windowID;
        e.Key = VirtualKey(ev.key.keysym.sym);
        e.Shift = Modifiers(ev.key.keysym.mod);
        if (e.Key == 0) continue;
        break;
      case SDL_WINDOWEVENT:
        if (!WindowEvent(ev.window, *FImpl, e)) continue;
        break;
      case SDL_SYSWMEVENT:
        if (!FImpl->HotKeys.Match(ev.syswm.msg, e.HotKeyId)) continue;
        e.Kind = beHotKey;
        break;
      default:
        if (ev.type == FImpl->WakeEvent) {
          e.Kind = beWake;
          break;
        }
        continue;  // SDL_QUIT among them: closing is for the forms to decide
    }
    event = e;
    return true;
  }
}

void TSdlBackend::Wake() {
  SDL_Event ev{};
  ev.type = FImpl->WakeEvent;
  SDL_PushEvent(&ev);
}

std::uint64_t TSdlBackend::NowMs() { return SDL_GetTicks64(); }

// ---- cursors and the pointer ----

TCursorHandle TSdlBackend::CreateCursor(const TCursorImage& image) {
  // Wayland shows a cursor's pixels as points, already enlarged by the output's scale.
  const TCursorBits bits = CursorBits(image, std::max(1, FImpl->Scale.Factor / FImpl->PointScale));
  SDL_Cursor* c = SDL_CreateCursor(bits.Data.data(), bits.Mask.data(), bits.Size, bits.Size, bits.HotX, bits.HotY);
  return reinterpret_cast<TCursorHandle>(c);
}

TCursorHandle TSdlBackend::SystemCursor(TSystemCursor kind) {
  auto& cached = FImpl->SystemCursors[kind];
  if (!cached) {
    SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
    switch (kind) {
      case scHourGlass: id = SDL_SYSTEM_CURSOR_WAIT; break;
      case scCross: id = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
      case scIBeam: id = SDL_SYSTEM_CURSOR_IBEAM; break;
      case scHand: id = SDL_SYSTEM_CURSOR_HAND; break;
      case scSizeAll: id = SDL_SYSTEM_CURSOR_SIZEALL; break;
      case scSizeNS: id = SDL_SYSTEM_CURSOR_SIZENS; break;
      case scSizeWE: id = SDL_SYSTEM_CURSOR_SIZEWE; break;
      case scSizeNWSE: id = SDL_SYSTEM_CURSOR_SIZENWSE; break;
      case scSizeNESW: id = SDL_SYSTEM_CURSOR_SIZENESW; break;
      case scNo: id = SDL_SYSTEM_CURSOR_NO; break;
      default: break;
    }
    cached = SDL_CreateSystemCursor(id);
  }
  return reinterpret_cast<TCursorHandle>(cached);
}

void TSdlBackend::DestroyCursor(TCursorHandle cursor) {
  if (cursor) SDL_FreeCursor(reinterpret_cast<SDL_Cursor*>(cursor));
}

void TSdlBackend::SetCursor(TCursorHandle cursor) {
  SDL_Cursor* c = cursor ? reinterpret_cast<SDL_Cursor*>(cursor) : SDL_GetDefaultCursor();
  if (SDL_GetCursor() != c) SDL_SetCursor(c);
}

void TSdlBackend::CaptureMouse(bool capture) { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); }

void TSdlBackend::SetCursorPos(int x, int y) {
  const TPoint p = FImpl->Scale.CentreOf({x, y});
  SDL_WarpMouseGlobal(FImpl->ToSdl(p.X), FImpl->ToSdl(p.Y));
}

TPoint TSdlBackend::CursorPos() {
  int x, y;
  SDL_GetGlobalMouseState(&x, &y);
  return FImpl->ToLogical(TPoint{x, y});
}

bool TSdlBackend::RegisterHotKey(int id, unsigned modifiers, std::uint16_t key) {
  return FImpl->HotKeys.Register(id, modifiers, key);
}

void TSdlBackend::UnregisterHotKey(int id) { FImpl->HotKeys.Unregister(id); }

void TSdlBackend::SetLostDisplayHandler(std::function<void()> handler) { SetLostDisplayHook(std::move(handler)); }
