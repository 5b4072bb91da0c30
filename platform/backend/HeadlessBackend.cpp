/*
 * Keeps windows, cursors and hot keys in maps and plays the window system's part without a
 * display. Injected input is turned from physical to logical pixels, joins one queue and leaves it
 * through WaitEvent, one event per call; Present goes the other way, enlarging the backing into a
 * window's pixel array, which SurfaceColor reads back. FMutex guards only the queue, the wake flag
 * and the clock, so those may be used from other threads, while the maps and the pointer and
 * button state belong to a single thread.
 */
#include "platform/backend/HeadlessBackend.h"

#include <algorithm>

#include "platform/backend/ScaledCopy.h"

// Factor is used as a divisor throughout, so a scale of zero or less becomes 1.
THeadlessBackend::THeadlessBackend(int screenWidth, int screenHeight, int scale)
    : FScreen{0, 0, screenWidth, screenHeight}, FScale{std::max(scale, 1)} {}

// ---- windows ----

void THeadlessBackend::SizeWindow(TWindow& w, int width, int height) {
  std::vector<TPixel> pixels(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0), 0);
  // The part common to the old and new sizes keeps its pixels. The old rows are still w.Width
  // apart here, so the size fields may change only after this copy. New area stays 0, which
  // SurfaceColor reports as never presented.
  for (int y = 0; y < std::min(height, w.Height); ++y)
    for (int x = 0; x < std::min(width, w.Width); ++x) pixels[y * width + x] = w.Pixels[y * w.Width + x];
  w.Pixels = std::move(pixels);
  w.Width = std::max(width, 0);
  w.Height = std::max(height, 0);
}

TWindowId THeadlessBackend::CreateWindow(const TWindowParams& params) {
  // Ids count up from 1 and are not reused, so 0 can stand for no raised window and the map's
  // order is the order of creation.
  TWindowId id = FNextWindow++;
  TWindow& w = FWindows[id];
  w.Params = params;
  w.Bounds = params.FullScreen ? ScreenRect() : params.Bounds;
  SizeWindow(w, FScale.ToPhysical(w.Bounds.Width()), FScale.ToPhysical(w.Bounds.Height()));
  return id;
}

void THeadlessBackend::DestroyWindow(TWindowId window) {
  FWindows.erase(window);
  if (FRaised == window) FRaised = 0;
}

void THeadlessBackend::ShowWindow(TWindowId window, bool visible) {
  if (auto it = FWindows.find(window); it != FWindows.end()) it->second.Visible = visible;
}

void THeadlessBackend::SetWindowTitle(TWindowId window, const std::string& title) {
  if (auto it = FWindows.find(window); it != FWindows.end()) it->second.Params.Title = title;
}

void THeadlessBackend::SetWindowBounds(TWindowId window, const TRect& bounds) {
  auto it = FWindows.find(window);
  if (it == FWindows.end()) return;
  it->second.Bounds = bounds;
  SizeWindow(it->second, FScale.ToPhysical(bounds.Width()), FScale.ToPhysical(bounds.Height()));
}

TRect THeadlessBackend::WindowBounds(TWindowId window) {
  auto it = FWindows.find(window);
  return it == FWindows.end() ? TRect{} : it->second.Bounds;
}

void THeadlessBackend::Present(TWindowId window, const TBitmap& backing, const TRect& rect) {
  auto it = FWindows.find(window);
  if (it == FWindows.end()) return;
  TWindow& w = it->second;
  const int s = FScale.Factor;
  // Only whole blocks are drawn: a window 101 pixels wide at scale 2 takes 50 logical columns, and
  // its last physical column is left alone.
  TRect r = rect.Intersected({0, 0, std::min(w.Width / s, backing.Width()), std::min(w.Height / s, backing.Height())});
  if (r.IsEmpty()) return;
  CopyScaled(backing, r, s, w.Pixels.data() + static_cast<std::size_t>(r.Top) * s * w.Width + r.Left * s, w.Width);
  w.Presented.push_back(r);
}

const THeadlessBackend::TWindow* THeadlessBackend::Window(TWindowId window) const {
  auto it = FWindows.find(window);
  return it == FWindows.end() ? nullptr : &it->second;
}

TColor THeadlessBackend::SurfaceColor(TWindowId window, int x, int y) const {
  const TWindow* w = Window(window);
  if (!w || x < 0 || y < 0 || x >= w->Width || y >= w->Height) return clNone;
  TPixel p = w->Pixels[y * w->Width + x];
  return p == 0 ? clNone : ColorFromPixel(p);
}

std::vector<TWindowId> THeadlessBackend::Windows() const {
  std::vector<TWindowId> ids;
  for (const auto& [id, w] : FWindows) ids.push_back(id);
  return ids;
}

// ---- injected input ----

void THeadlessBackend::Queue(TBackendEvent event) {
  {
    std::lock_guard lock(FMutex);
    FEvents.push_back(event);
  }
  // Notified after the lock is released, so a woken waiter does not at once block on the mutex.
  FChanged.notify_all();
}

TBackendEvent THeadlessBackend::MouseEvent(TBackendEventKind kind, TWindowId window, int x, int y) {
  TBackendEvent e;
  e.Kind = kind;
  e.Window = window;
  e.X = FScale.ToLogical(x);
  e.Y = FScale.ToLogical(y);
  // The pointer is kept in physical screen pixels. At scale 2, point (5, 7) in a window at logical
  // (10, 20) gives event position (2, 3) and pointer (25, 47).
  TRect b = FScale.ToPhysical(WindowBounds(window));
  FPointer = {b.Left + x, b.Top + y};
  return e;
}

void THeadlessBackend::MouseMove(TWindowId window, int x, int y) {
  TBackendEvent e = MouseEvent(beMouseMove, window, x, y);
  e.Shift = FButtons | FModifiers;
  Queue(e);
}

void THeadlessBackend::MouseDown(TWindowId window, int x, int y, TMouseButton button) {
  TBackendEvent e = MouseEvent(beMouseDown, window, x, y);
  // Changed before Shift is taken, so a press reports its own button as held; MouseUp clears it
  // first, so a release does not.
  FButtons |= ShiftOfButton(button);
  e.Button = button;
  e.Shift = FButtons | FModifiers;
  Queue(e);
}

void THeadlessBackend::MouseUp(TWindowId window, int x, int y, TMouseButton button) {
  TBackendEvent e = MouseEvent(beMouseUp, window, x, y);
  FButtons &= ~ShiftOfButton(button);
  e.Button = button;
  e.Shift = FButtons | FModifiers;
  Queue(e);
}

void THeadlessBackend::KeyDown(TWindowId window, std::uint16_t key, TShiftState modifiers) {
  TBackendEvent e;
  e.Kind = beKeyDown;
  e.Window = window;
  e.Key = key;
  e.Shift = modifiers;
  Queue(e);
}

void THeadlessBackend::MouseLeaveWindow(TWindowId window) { Queue({.Kind = beMouseLeave, .Window = window}); }
void THeadlessBackend::CloseRequest(TWindowId window) { Queue({.Kind = beCloseRequest, .Window = window}); }
void THeadlessBackend::FocusWindow(TWindowId window) { Queue({.Kind = beFocusIn, .Window = window}); }

void THeadlessBackend::ResizeWindow(TWindowId window, int width, int height) {
  auto it = FWindows.find(window);
  if (it == FWindows.end()) return;
  TWindow& w = it->second;
  w.Bounds = Bounds(w.Bounds.Left, w.Bounds.Top, FScale.ToLogical(width), FScale.ToLogical(height));
  // Sized from the physical numbers, not through SetWindowBounds, which would round 101 down to
  // 100 at scale 2.
  SizeWindow(w, width, height);
  Queue({.Kind = beResize, .Window = window, .Width = w.Bounds.Width(), .Height = w.Bounds.Height()});
}

bool THeadlessBackend::PressHotKey(std::uint16_t key, unsigned modifiers) {
  for (const auto& [id, hk] : FHotKeys)
    if (hk.first == modifiers && hk.second == key) {
      Queue({.Kind = beHotKey, .HotKeyId = id});
      return true;
    }
  return false;
}

// ---- loop, wake and clock ----

bool THeadlessBackend::WaitEvent(TBackendEvent& event, int timeoutMs) {
  std::unique_lock lock(FMutex);
  auto ready = [&] { return !FEvents.empty() || FWoken; };
  // An event or wake already there is taken without waiting. Otherwise a positive timeout with
  // AutoAdvance moves the clock at once, and a negative one sleeps up to 60 real seconds. FNow is
  // changed directly because AdvanceTime would lock FMutex a second time.
  if (!ready() && timeoutMs != 0) {
    if (timeoutMs < 0 || !AutoAdvance)
      FChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs < 0 ? 60'000 : timeoutMs), ready);
    else
      FNow += static_cast<std::uint64_t>(timeoutMs);
  }
  // Several wakes before one call count as one. A wake with nothing queued makes the call return
  // false.
  FWoken = false;
  if (FEvents.empty()) return false;
  event = FEvents.front();
  FEvents.pop_front();
  return true;
}

bool THeadlessBackend::InputWaiting() {
  std::lock_guard lock(FMutex);
  return !FEvents.empty();
}

void THeadlessBackend::Wake() {
  {
    std::lock_guard lock(FMutex);
    FWoken = true;
  }
  FChanged.notify_all();
}

std::uint64_t THeadlessBackend::NowMs() {
  std::lock_guard lock(FMutex);
  return FNow;
}

void THeadlessBackend::AdvanceTime(std::uint64_t ms) {
  std::lock_guard lock(FMutex);
  FNow += ms;
}

// ---- cursors and hot keys ----

TCursorHandle THeadlessBackend::CreateCursor(const TCursorImage& image) {
  TCursorHandle h = FNextCursor++;
  FCursors[h] = image;
  return h;
}

// These handles have no entry in FCursors, so CursorImage returns null for them.
TCursorHandle THeadlessBackend::SystemCursor(TSystemCursor kind) { return 1 + static_cast<TCursorHandle>(kind); }

void THeadlessBackend::DestroyCursor(TCursorHandle cursor) { FCursors.erase(cursor); }

const TCursorImage* THeadlessBackend::CursorImage(TCursorHandle cursor) const {
  auto it = FCursors.find(cursor);
  return it == FCursors.end() ? nullptr : &it->second;
}

bool THeadlessBackend::RegisterHotKey(int id, unsigned modifiers, std::uint16_t key) {
  // A combination already taken is refused, even for the same id; a free one replaces what the id
  // held before.
  for (const auto& [other, hk] : FHotKeys)
    if (hk.first == modifiers && hk.second == key) return false;
  FHotKeys[id] = {modifiers, key};
  return true;
}

void THeadlessBackend::UnregisterHotKey(int id) { FHotKeys.erase(id); }
