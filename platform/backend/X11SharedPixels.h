#pragma once
// Bitmap pixels kept in shared memory that the X server has attached: a window's backing kept
// here is put on the screen straight from its own pixels, with no copy on this side. Each block
// is a segment of its own; a block the server cannot attach comes from the process's own memory
// and is presented as any other bitmap. Only the thread that owns the display uses a store.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <map>
#include <memory>

#include "platform/graphics/PixelStorage.h"

struct TX11Shm;

class TX11SharedPixels final : public TPixelStore {
 public:
  // A store for the server behind d, or null when that server cannot read this process's memory.
  static std::unique_ptr<TX11SharedPixels> Create(Display* d);
  // Blocks still held when the store goes (none, when every bitmap went first) stay mapped until
  // the process ends; the server lets go of them when the display closes.
  ~TX11SharedPixels() = default;
  TX11SharedPixels(const TX11SharedPixels&) = delete;
  TX11SharedPixels& operator=(const TX11SharedPixels&) = delete;

  void* Allocate(std::size_t bytes) override;
  void Release(void* block, std::size_t bytes) noexcept override;

  // The attached segment that holds bytes from pixels on, or null.
  const XShmSegmentInfo* SegmentOf(const void* pixels, std::size_t bytes) const;
  std::size_t SegmentCount() const { return FSegments.size(); }

 private:
  TX11SharedPixels(Display* d, const TX11Shm& shm) : FDisplay(d), FShm(shm) {}

  struct TSegment {
    XShmSegmentInfo Info;
    std::size_t Bytes;
  };

  Display* FDisplay;
  const TX11Shm& FShm;
  std::map<const char*, TSegment> FSegments;  // by the address each is mapped at here
};
