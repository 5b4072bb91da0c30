#pragma once
// The window system in memory, for tests: windows are pixel arrays that receive what the program
// presents, input is injected by the test, and time is a virtual clock that only moves when the
// test (or an idle wait of the loop) moves it. With a scale above 1 the screen is a high-density
// one: windows hold physical pixels, each logical pixel presented as a scale x scale block, and
// injected pointer positions are physical, divided by the scale before the program sees them.
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/DisplayScale.h"

class THeadlessBackend : public TBackend {
 public:
  // The screen in physical pixels; the program sees it divided by scale.
  explicit THeadlessBackend(int screenWidth = 1024, int screenHeight = 768, int scale = 1);

  int Scale() const { return FScale.Factor; }

  struct TWindow {
    TWindowParams Params;
    TRect Bounds;  // in logical pixels, as the program sees it
    bool Visible = false;
    int Width = 0;  // the client area in physical pixels
    int Height = 0;
    std::vector<TPixel> Pixels;    // what has been presented, Width x Height
    std::vector<TRect> Presented;  // every presented rectangle (logical), in order
  };

  // --- test side: injecting input (queued; the loop dispatches them); window client points in
  // physical pixels, sizes too ---
  void MouseMove(TWindowId window, int x, int y);
  void MouseDown(TWindowId window, int x, int y, TMouseButton button = mbLeft);
  void MouseUp(TWindowId window, int x, int y, TMouseButton button = mbLeft);
  void KeyDown(TWindowId window, std::uint16_t key, TShiftState modifiers = 0);
  void MouseLeaveWindow(TWindowId window);
  void CloseRequest(TWindowId window);
  void ResizeWindow(TWindowId window, int width, int height);  // as a window manager would
  void FocusWindow(TWindowId window);
  // Presses a key system-wide: raises beHotKey when it is registered. Returns whether it was.
  bool PressHotKey(std::uint16_t key, unsigned modifiers);
  // The display goes away: runs the lost-display handler as a real backend does just before the
  // process ends (this one goes on, so tests can look at what the handler left).
  void LoseDisplay() {
    if (FLostDisplayHandler) FLostDisplayHandler();
  }
  // Modifier keys held from now on (ssShift, ssAlt, ssCtrl), reported with mouse events.
  void HoldModifiers(TShiftState modifiers) { FModifiers = modifiers; }

  // The store offered to every window's backing; null (the default) for the process's own memory.
  TPixelStore* BackingPixels = nullptr;

  // --- test side: time ---
  void AdvanceTime(std::uint64_t ms);
  // When true (the default), a wait of the loop with a timeout and nothing queued moves the
  // virtual clock forward by that timeout instead of sleeping, so timers fire at once.
  bool AutoAdvance = true;
  // When true (the default), animation timers wait on the virtual clock instead of running their
  // own threads; tests of the real threads set it false.
  bool PaceWorkersOnClock = true;
  // The frame interval the loop paces presents by; 0 (the default) presents after every event.
  int FrameInterval = 0;

  // --- test side: reading back ---
  const TWindow* Window(TWindowId window) const;
  // At a physical point of the window; clNone outside or never presented.
  TColor SurfaceColor(TWindowId window, int x, int y) const;
  std::vector<TWindowId> Windows() const;  // live windows in creation order
  TCursorHandle CurrentCursor() const { return FCursor; }
  bool MouseCaptured() const { return FCaptured; }
  const std::map<int, std::pair<unsigned, std::uint16_t>>& HotKeys() const { return FHotKeys; }
  const TCursorImage* CursorImage(TCursorHandle cursor) const;
  TWindowId RaisedWindow() const { return FRaised; }
  // Rounds of presents sent to the window system (each ends with a flush).
  int Flushes = 0;

  // --- TBackend ---
  TRect ScreenRect() override { return FScale.ToLogical(FScreen); }
  TWindowId CreateWindow(const TWindowParams& params) override;
  void DestroyWindow(TWindowId window) override;
  void ShowWindow(TWindowId window, bool visible) override;
  void RaiseWindow(TWindowId window) override { FRaised = window; }
  void SetWindowTitle(TWindowId window, const std::string& title) override;
  void SetWindowBounds(TWindowId window, const TRect& bounds) override;
  TRect WindowBounds(TWindowId window) override;
  TPixelStore* BackingStore(TWindowId) override { return BackingPixels; }
  void Present(TWindowId window, const TBitmap& backing, const TRect& rect) override;
  bool WaitEvent(TBackendEvent& event, int timeoutMs) override;
  void Wake() override;
  std::uint64_t NowMs() override;
  bool PacesWorkersOnClock() override { return PaceWorkersOnClock; }
  int FrameIntervalMs() override { return FrameInterval; }
  void Flush() override { ++Flushes; }
  bool InputWaiting() override;
  TCursorHandle CreateCursor(const TCursorImage& image) override;
  TCursorHandle SystemCursor(TSystemCursor kind) override;
  void DestroyCursor(TCursorHandle cursor) override;
  void SetCursor(TCursorHandle cursor) override { FCursor = cursor; }
  void CaptureMouse(bool capture) override { FCaptured = capture; }
  void SetCursorPos(int x, int y) override { FPointer = FScale.CentreOf({x, y}); }
  TPoint CursorPos() override { return FScale.ToLogical(FPointer); }
  bool RegisterHotKey(int id, unsigned modifiers, std::uint16_t key) override;
  void UnregisterHotKey(int id) override;
  void SetLostDisplayHandler(std::function<void()> handler) override { FLostDisplayHandler = std::move(handler); }

 private:
  std::function<void()> FLostDisplayHandler;
  void Queue(TBackendEvent event);
  TBackendEvent MouseEvent(TBackendEventKind kind, TWindowId window, int x, int y);
  void SizeWindow(TWindow& w, int width, int height);

  TRect FScreen;  // physical
  TDisplayScale FScale;
  std::map<TWindowId, TWindow> FWindows;
  TWindowId FNextWindow = 1;
  std::map<TCursorHandle, TCursorImage> FCursors;
  TCursorHandle FNextCursor = 1000;
  TCursorHandle FCursor = 0;
  bool FCaptured = false;
  TPoint FPointer;  // physical
  TShiftState FButtons = 0;
  TShiftState FModifiers = 0;
  TWindowId FRaised = 0;
  std::map<int, std::pair<unsigned, std::uint16_t>> FHotKeys;

  // Shared with other threads: the event queue, the wake flag and the clock.
  mutable std::mutex FMutex;
  std::condition_variable FChanged;
  std::deque<TBackendEvent> FEvents;
  bool FWoken = false;
  std::uint64_t FNow = 0;
};
