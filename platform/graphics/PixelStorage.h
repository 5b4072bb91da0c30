#pragma once
// Storage for bitmap pixels. Two things matter for screen-sized bitmaps: new pixels are not
// zeroed (every bitmap fills or copies them at once, so zeroing would be a second pass over
// fresh memory), and big blocks sit on huge pages, because touching fresh memory 4 KiB page by
// 4 KiB page costs far more than the pixel work itself (a 3840 x 2160 bitmap takes about 8000
// page faults otherwise).
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace pixel_storage {

void* Allocate(std::size_t bytes);
void Release(void* block, std::size_t bytes) noexcept;

}  // namespace pixel_storage

template <class T>
struct TPixelAllocator {
  using value_type = T;

  TPixelAllocator() = default;
  template <class U>
  TPixelAllocator(const TPixelAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) { return static_cast<T*>(pixel_storage::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { pixel_storage::Release(p, n * sizeof(T)); }

  // Default-initialises: pixels are left as they come until the bitmap writes them.
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  friend bool operator==(const TPixelAllocator&, const TPixelAllocator&) { return true; }
};

template <class T>
using TPixelVector = std::vector<T, TPixelAllocator<T>>;
