#pragma once
// Bitmap pixels kept in shared memory that the Wayland compositor maps as well: a window's
// backing kept here is attached to the window's surface as it lies, with no copy of the window
// on this side (the X11 path keeps its backings where the X server reads them in the same way).
// The compositor reads what the latest commit names; drawing goes on in the same pixels and is
// committed with its damage at the next flush, so what is shown always catches up with the
// backing. Each block is a memory file and a pool of its own; a block the compositor cannot be
// given comes from the process's own memory. Only the user-interface thread uses a store.
#include <cstddef>
#include <map>
#include <memory>

#include "platform/backend/WaylandShmGlobal.h"
#include "platform/graphics/PixelStorage.h"

struct wl_display;
struct wl_shm_pool;
struct wl_buffer;

class TWaylandSharedPixels final : public TPixelStore {
 public:
  // A store for the compositor behind display, or null when it offers no shared memory.
  static std::unique_ptr<TWaylandSharedPixels> Create(wl_display* display);
  // Blocks still held when the store goes (none, when every bitmap went first) stay mapped
  // until the process ends.
  ~TWaylandSharedPixels();
  TWaylandSharedPixels(const TWaylandSharedPixels&) = delete;
  TWaylandSharedPixels& operator=(const TWaylandSharedPixels&) = delete;

  void* Allocate(std::size_t bytes) override;
  void Release(void* block, std::size_t bytes) noexcept override;

  // A buffer showing width x height pixels from pixels on (rows width pixels apart), when they
  // lie in one block of the store; null otherwise. It stays the store's, valid until the next
  // call for the same block or until the block is released. made, when given, says whether the
  // buffer is a new one.
  wl_buffer* BufferOf(const void* pixels, int width, int height, bool* made = nullptr);

 private:
  explicit TWaylandSharedPixels(wl_display* display) : FDisplay(display), FShm(display) {}

  struct TBlock {
    wl_shm_pool* Pool = nullptr;
    std::size_t Bytes = 0;
    wl_buffer* Buffer = nullptr;  // the last buffer asked for, and what it shows
    std::size_t Offset = 0;
    int Width = 0, Height = 0;
  };
  static void DropBuffer(TBlock& block);

  wl_display* FDisplay;
  TWaylandShmGlobal FShm;                 // before the blocks: it goes after them
  std::map<const char*, TBlock> FBlocks;  // by the address each is mapped at here
};
