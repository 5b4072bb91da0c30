#pragma once
// Presenting a window on Wayland through shared-memory buffers (wl_shm) attached to the window's
// own surface. The program draws every pixel itself, so no GL or EGL stack is loaded for it: a
// present copies a rectangle of the backing, each logical pixel as a Scale x Scale block, into a
// buffer the compositor does not hold, and a flush attaches that buffer with the rectangles as
// its damage, once per round of presents.
//
// A backing kept in the window system's shared pixels (TWaylandSharedPixels) at scale 1 and at
// the surface's size is attached where it lies, with nothing copied: the presents only gather
// the damage. Other backings go through buffers of the presenter's own.
//
// Buffers of the presenter's own that the compositor still reads are never written: a free one
// is brought up to date with the rectangles it missed and drawn into; a third is made while two
// are held. Before anything is sent, the connection's outgoing data is written out, waiting
// while the compositor's socket is full rather than overflowing the client library's buffer,
// which would end the connection.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/backend/WaylandShmGlobal.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Geometry.h"

struct wl_display;
struct wl_surface;
struct wl_buffer;
class TWaylandSharedPixels;

class TWaylandShmPresenter {
 public:
  // Null when the compositor offers no shared-memory buffers.
  // Backings kept in backingPixels (which outlives the presenter) are attached where they lie.
  static std::unique_ptr<TWaylandShmPresenter> Create(wl_display* display, wl_surface* surface, int scale,
                                                      TWaylandSharedPixels* backingPixels = nullptr);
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
  TWaylandShmPresenter(wl_display* display, wl_surface* surface, int scale, TWaylandSharedPixels* backingPixels);
  bool PresentInPlace(const TBitmap& backing, const TRect& rect, int width, int height);
  void Commit(wl_buffer* buffer);
  void Resize(int width, int height);
  TBuffer* FreeBuffer();
  std::unique_ptr<TBuffer> NewBuffer();
  void CopyToBuffer(TBuffer& buffer, const TBitmap& backing, const TRect& rect);
  void WriteOut();

  wl_display* FDisplay;
  wl_surface* FSurface;
  int FScale;
  TWaylandSharedPixels* FBackingPixels;
  wl_buffer* FInPlace = nullptr;       // the backing itself, to be attached at the next flush
  wl_buffer* FShownInPlace = nullptr;  // the backing's buffer the surface was last given
  TWaylandShmGlobal FShm;              // before the buffers: it goes after them
  int FWidth = 0;                      // the buffers, in pixels
  int FHeight = 0;
  std::vector<std::unique_ptr<TBuffer>> FBuffers;
  TBuffer* FDrawing = nullptr;  // drawn into since the last flush
  std::vector<TRect> FDamage;   // physical pixels, since the last flush
};
