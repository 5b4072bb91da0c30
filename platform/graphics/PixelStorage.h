#pragma once
// Storage for bitmap pixels. Two things matter for screen-sized bitmaps: new pixels are not
// zeroed (every bitmap fills or copies them at once, so zeroing would be a second pass over
// fresh memory), and big blocks sit on huge pages, because touching fresh memory 4 KiB page by
// 4 KiB page costs far more than the pixel work itself (a 3840 x 2160 bitmap takes about 8000
// page faults otherwise).
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace pixel_storage {

void* Allocate(std::size_t bytes);
void Release(void* block, std::size_t bytes) noexcept;

}  // namespace pixel_storage

// Memory that another party reads as well, offered to the bitmaps that need it: a window's
// backing kept where the display server can read it is shown without being copied first. A
// store outlives every bitmap that keeps pixels in it.
class TPixelStore {
 public:
  virtual void* Allocate(std::size_t bytes) = 0;
  virtual void Release(void* block, std::size_t bytes) noexcept = 0;

 protected:
  ~TPixelStore() = default;
};

// Allocates from a TPixelStore, or from the process's own memory when it has none. Assigning
// pixels keeps the destination's store; a copy is made in the process's own memory; exchanging
// two pictures exchanges where they are kept.
template <class T>
struct TPixelAllocator {
  using value_type = T;
  using propagate_on_container_copy_assignment = std::false_type;
  using propagate_on_container_move_assignment = std::false_type;
  using propagate_on_container_swap = std::true_type;
  using is_always_equal = std::false_type;

  TPixelAllocator() = default;
  explicit TPixelAllocator(TPixelStore* store) noexcept : Store(store) {}
  template <class U>
  TPixelAllocator(const TPixelAllocator<U>& other) noexcept : Store(other.Store) {}

  TPixelAllocator select_on_container_copy_construction() const noexcept { return {}; }

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    return static_cast<T*>(Store ? Store->Allocate(bytes) : pixel_storage::Allocate(bytes));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (Store)
      Store->Release(p, n * sizeof(T));
    else
      pixel_storage::Release(p, n * sizeof(T));
  }

  // Default-initialises: pixels are left as they come until the bitmap writes them.
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  friend bool operator==(const TPixelAllocator& a, const TPixelAllocator& b) { return a.Store == b.Store; }

  TPixelStore* Store = nullptr;  // null: the process's own memory
};

template <class T>
using TPixelVector = std::vector<T, TPixelAllocator<T>>;
