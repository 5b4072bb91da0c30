#pragma once
// The one seam between the program and the window system. The user-interface layer talks to
// windows, the pointer, the keyboard and the clock only through this interface; TSdlBackend
// implements it on SDL2 and X11, THeadlessBackend in memory for tests.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/backend/Input.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Geometry.h"

using TWindowId = std::uint32_t;      // 0 is no window
using TCursorHandle = std::intptr_t;  // 0 is the system's default arrow

// What a window is for, as window managers sort windows.
enum TWindowKind { wkNormal, wkSplash };

// How a top-level window is made. Bounds is the client area in screen coordinates.
struct TWindowParams {
  std::string Title;
  TRect Bounds;
  bool Borderless = false;
  bool StayOnTop = false;
  bool FullScreen = false;  // the whole screen, in the window system's full-screen state
  TWindowKind Kind = wkNormal;
};

enum TSystemCursor {
  scArrow,
  scHourGlass,
  scCross,
  scIBeam,
  scHand,
  scSizeAll,
  scSizeNS,
  scSizeWE,
  scSizeNWSE,
  scSizeNESW,
  scNo,
  scUpArrow
};

// A 32 x 32 two-colour cursor picture: each pixel transparent, black or white; (HotX, HotY) is
// the point of the picture that sits on the pointer position.
struct TCursorImage {
  enum : std::uint8_t { Transparent = 0, Black = 1, White = 2 };
  std::uint8_t Pixels[32 * 32] = {};
  int HotX = 0;
  int HotY = 0;
};

enum TBackendEventKind {
  beNone,
  beMouseDown,  // X, Y in window client coordinates; Button; Shift (buttons held after the press)
  beMouseUp,
  beMouseMove,
  beKeyDown,       // Key, Shift
  beMouseEnter,    // the pointer came onto the window
  beMouseLeave,    // the pointer left the window
  beCloseRequest,  // the window manager asks to close the window (close box, Alt+F4)
  beExpose,        // the window's pixels were lost; present everything again
  beResize,        // the client area is now Width x Height
  beMove,          // the client area's top-left corner is now at X, Y on the screen
  beFocusIn,       // the window became the active window
  beFocusOut,
  beHotKey,  // a registered system-wide hot key was pressed: HotKeyId
  beWake,    // another thread woke the loop
};

struct TBackendEvent {
  TBackendEventKind Kind = beNone;
  TWindowId Window = 0;
  int X = 0;
  int Y = 0;
  TMouseButton Button = mbLeft;
  TShiftState Shift = 0;
  std::uint16_t Key = 0;
  int Width = 0;
  int Height = 0;
  int HotKeyId = 0;
};

class TBackend {
 public:
  virtual ~TBackend() = default;

  virtual TRect ScreenRect() = 0;  // the display in pixels

  virtual TWindowId CreateWindow(const TWindowParams& params) = 0;
  virtual void DestroyWindow(TWindowId window) = 0;
  virtual void ShowWindow(TWindowId window, bool visible) = 0;
  virtual void RaiseWindow(TWindowId window) = 0;  // to the top and the keyboard focus
  virtual void SetWindowTitle(TWindowId window, const std::string& title) = 0;
  virtual void SetWindowBounds(TWindowId window, const TRect& bounds) = 0;
  virtual TRect WindowBounds(TWindowId window) = 0;  // client area in screen coordinates

  // Where the window's backing should keep its pixels so that Present reads them without copying
  // them first; null for the process's own memory. The store outlives the backend's windows.
  virtual TPixelStore* BackingStore(TWindowId window) {
    (void)window;
    return nullptr;
  }
  // Copies rect of backing (the window's client area, pixel for pixel) onto the screen.
  virtual void Present(TWindowId window, const TBitmap& backing, const TRect& rect) = 0;
  // Sends what Present left queued to the window system; called once after a round of presents.
  virtual void Flush() {}
  // The display's frame interval in milliseconds. Input coming faster than that is presented
  // once per frame; 0 presents what every event drew.
  virtual int FrameIntervalMs() { return 0; }
  // Whether input (pointer, keys) is already queued, not yet taken by WaitEvent.
  virtual bool InputWaiting() { return false; }

  // Takes the next event, waiting up to timeoutMs for one (0: do not wait; < 0: wait until one
  // comes). Returns false when none came.
  virtual bool WaitEvent(TBackendEvent& event, int timeoutMs) = 0;
  // Makes a WaitEvent now waiting (or the next one) return; callable from any thread.
  virtual void Wake() = 0;
  // Milliseconds on a monotonic clock.
  virtual std::uint64_t NowMs() = 0;
  // Whether threads that only pace work for the loop (animation timers) should wait on this
  // backend's clock, through the loop's timers, rather than in real time. A virtual clock says yes,
  // so that animations can be stepped deterministically.
  virtual bool PacesWorkersOnClock() { return false; }

  virtual TCursorHandle CreateCursor(const TCursorImage& image) = 0;
  virtual TCursorHandle SystemCursor(TSystemCursor kind) = 0;
  virtual void DestroyCursor(TCursorHandle cursor) = 0;
  virtual void SetCursor(TCursorHandle cursor) = 0;

  virtual void CaptureMouse(bool capture) = 0;
  virtual void SetCursorPos(int x, int y) = 0;  // screen coordinates
  virtual TPoint CursorPos() = 0;

  // System-wide hot keys: the key with exactly these MOD_ modifiers is reported as beHotKey
  // with the id, whichever program has the keyboard. Fails when another program holds it.
  virtual bool RegisterHotKey(int id, unsigned modifiers, std::uint16_t key) = 0;
  virtual void UnregisterHotKey(int id) = 0;

  // Runs handler as the last thing before the program ends because its display went away (the
  // session ended, the server was stopped). The handler must not use the window system; it may
  // save files. Window systems that cannot be lost ignore it.
  virtual void SetLostDisplayHandler(std::function<void()> handler) { (void)handler; }
};
