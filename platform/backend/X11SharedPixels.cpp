/*
 * Hands out pixel blocks as shared-memory segments attached to the X server, recorded in a map by
 * mapped address. When no segment can be had, Allocate falls back to pixel_storage, and Release
 * tells the two kinds apart by looking the address up. SegmentOf uses the same map to turn a pixel
 * pointer back into its segment.
 */
#include "platform/backend/X11SharedPixels.h"

#include <sys/mman.h>

#include <iterator>

#include "platform/backend/X11Shm.h"

std::unique_ptr<TX11SharedPixels> TX11SharedPixels::Create(Display* d) {
  const TX11Shm* shm = TX11Shm::For(d);
  if (!shm) return nullptr;
  return std::unique_ptr<TX11SharedPixels>(new TX11SharedPixels(d, *shm));
}

void* TX11SharedPixels::Allocate(std::size_t bytes) {
  XShmSegmentInfo info;
  if (bytes == 0 || !FShm.AttachNewSegment(FDisplay, bytes, info)) return pixel_storage::Allocate(bytes);
  // Advice only: used where the system puts shared memory on huge pages on request.
  ::madvise(info.shmaddr, bytes, MADV_HUGEPAGE);
  try {
    FSegments.emplace(info.shmaddr, TSegment{info, bytes});
  } catch (...) {
    FShm.FreeSegment(FDisplay, info);
    throw;
  }
  return info.shmaddr;
}

void TX11SharedPixels::Release(void* block, std::size_t bytes) noexcept {
  auto segment = FSegments.find(static_cast<const char*>(block));
  if (segment == FSegments.end()) return pixel_storage::Release(block, bytes);
  FShm.FreeSegment(FDisplay, segment->second.Info);
  FSegments.erase(segment);
}

const XShmSegmentInfo* TX11SharedPixels::SegmentOf(const void* pixels, std::size_t bytes) const {
  const char* start = static_cast<const char*>(pixels);
  auto after = FSegments.upper_bound(start);
  if (after == FSegments.begin()) return nullptr;
  // The nearest segment starting at or below pixels is the sole candidate. In a 4096-byte segment,
  // 96 bytes from offset 4000 fit; 97 do not.
  const auto& [base, segment] = *std::prev(after);
  return start + bytes <= base + segment.Bytes ? &segment.Info : nullptr;
}
