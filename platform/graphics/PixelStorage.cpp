#include "platform/graphics/PixelStorage.h"

#include <sys/mman.h>

#include <cstdlib>

namespace pixel_storage {
namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;
// Below this a bitmap is small enough that rounding it up to whole huge pages would waste more
// than it saves.
constexpr std::size_t HugeThreshold = std::size_t{4} << 20;

std::size_t RoundedToHugePages(std::size_t bytes) { return (bytes + HugePage - 1) & ~(HugePage - 1); }

}  // namespace

void* Allocate(std::size_t bytes) {
  if (bytes < HugeThreshold) {
    if (void* block = std::malloc(bytes == 0 ? 1 : bytes)) return block;
    throw std::bad_alloc();
  }
  const std::size_t size = RoundedToHugePages(bytes);
  void* block = std::aligned_alloc(HugePage, size);
  if (!block) throw std::bad_alloc();
  // Advice only: where the system has no transparent huge pages the block works as usual.
  ::madvise(block, size, MADV_HUGEPAGE);
  return block;
}

void Release(void* block, std::size_t) noexcept { std::free(block); }

}  // namespace pixel_storage
