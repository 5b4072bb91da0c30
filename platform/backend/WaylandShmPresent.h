#pragma once
// Presenting a window on Wayland through shared-memory buffers (wl_shm) attached to the window's
// own surface. The program draws every pixel itself, so no GL or EGL stack is loaded for it: a
// present copies a rectangle of the backing, each logical pixel as a Scale x Scale block, into a
// buffer the compositor does not hold, and a flush attaches that buffer with the rectangles as
// its damage, once per round of presents.
//
// Buffers the compositor still reads are never written: a free one is brought up to date with
// the rectangles it missed and drawn into; a third is made while two are held. Before anything
// is sent, the connection's outgoing data is written out, waiting while the compositor's socket
// is full rather than overflowing the client library's buffer, which would end the connection.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Geometry.h"

struct wl_display;
struct wl_surface;
struct wl_shm;
struct wl_buffer;
struct wl_event_queue;
struct wl_registry;

class TWaylandShmPresenter {
 public:
  // Null when the compositor offers no shared-memory buffers.
  static std::unique_ptr<TWaylandShmPresenter> Create(wl_display* display, wl_surface* surface, int scale);
  ~TWaylandShmPresenter();
  TWaylandShmPresenter(const TWaylandShmPresenter&) = delete;
  TWaylandShmPresenter& operator=(const TWaylandShmPresenter&) = delete;

  // Copies rect of backing (logical pixels) into a buffer of width x height pixels, the
  // surface's size now; shown at the next Flush.
  void Present(const TBitmap& backing, const TRect& rect, int width, int height);
  // Attaches the buffer drawn into since the last flush and commits it.
  void Flush();

  struct TBuffer;

 private:
  TWaylandShmPresenter(wl_display* display, wl_surface* surface, int scale);
  bool BindShm();
  void Resize(int width, int height);
  TBuffer* FreeBuffer();
  std::unique_ptr<TBuffer> NewBuffer();
  void CopyToBuffer(TBuffer& buffer, const TBitmap& backing, const TRect& rect);
  void WriteOut();

  wl_display* FDisplay;
  wl_surface* FSurface;
  int FScale;
  wl_event_queue* FQueue = nullptr;
  wl_display* FWrapper = nullptr;  // the display, its new objects' events on FQueue
  wl_registry* FRegistry = nullptr;
  wl_shm* FShm = nullptr;
  int FWidth = 0;  // the buffers, in pixels
  int FHeight = 0;
  std::vector<std::unique_ptr<TBuffer>> FBuffers;
  TBuffer* FDrawing = nullptr;  // drawn into since the last flush
  std::vector<TRect> FDamage;   // physical pixels, since the last flush
};
