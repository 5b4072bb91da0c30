#pragma once
// The window system on SDL2 (video) and X11 (system-wide hot keys, and presenting on X11
// windows). Closing a window or the whole program from the window manager only raises
// beCloseRequest: the forms decide. Stay-on-top windows stay above with or without a window
// manager; a lost display ends the program (see SetLostDisplayHandler). On a high-density X11
// screen every window is shown at a whole-number scale (see DisplayScale.h): the program sees
// logical pixels throughout.
#include <map>
#include <memory>

#include "platform/backend/Backend.h"

struct SDL_Window;

struct TSdlBackendOptions {
  // Full-screen windows hold the desktop's shortcut keys while they have the keyboard (the child
  // lock); the system's own keys (virtual terminals) stay with the system.
  bool KeyboardLock = true;
};

class TSdlBackend : public TBackend {
 public:
  explicit TSdlBackend(const TSdlBackendOptions& options = {});
  ~TSdlBackend() override;

  // The name desktops know the program by, its desktop file's name without ".desktop": Wayland
  // compositors take their icon and name for its window from it (the app id). SDL reads it from
  // the environment, so call this before any thread starts and before the backend is made.
  static void SetDesktopId(const char* id);

  TRect ScreenRect() override;
  TWindowId CreateWindow(const TWindowParams& params) override;
  void DestroyWindow(TWindowId window) override;
  void ShowWindow(TWindowId window, bool visible) override;
  void RaiseWindow(TWindowId window) override;
  void SetWindowTitle(TWindowId window, const std::string& title) override;
  void SetWindowBounds(TWindowId window, const TRect& bounds) override;
  TRect WindowBounds(TWindowId window) override;
  TPixelStore* BackingStore(TWindowId window) override;
  void Present(TWindowId window, const TBitmap& backing, const TRect& rect) override;
  void Flush() override;
  int FrameIntervalMs() override;
  bool InputWaiting() override;
  bool WaitEvent(TBackendEvent& event, int timeoutMs) override;
  void Wake() override;
  std::uint64_t NowMs() override;
  TCursorHandle CreateCursor(const TCursorImage& image) override;
  TCursorHandle SystemCursor(TSystemCursor kind) override;
  void DestroyCursor(TCursorHandle cursor) override;
  void SetCursor(TCursorHandle cursor) override;
  void CaptureMouse(bool capture) override;
  void SetCursorPos(int x, int y) override;
  TPoint CursorPos() override;
  bool RegisterHotKey(int id, unsigned modifiers, std::uint16_t key) override;
  void UnregisterHotKey(int id) override;
  void SetLostDisplayHandler(std::function<void()> handler) override;

  struct TImpl;

 private:
  void RaiseStayOnTop();
  std::uint32_t FullScreenFlags(const TWindowParams& params) const;
  void PrepareFullScreen(SDL_Window* w);
  [[noreturn]] void EndForLostWayland();

  std::unique_ptr<TImpl> FImpl;
};
