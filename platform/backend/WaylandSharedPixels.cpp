/*
 * Gives out bitmap memory that is mapped here and shared with the compositor through a wl_shm
 * pool. Allocate records each shared block in FBlocks under its address, BufferOf finds the block
 * holding a given pixel and describes it as a wl_buffer, and Release takes the block down. Memory
 * that fell back to pixel_storage has no entry in FBlocks, which is how Release knows where to
 * return it.
 */
#include "platform/backend/WaylandSharedPixels.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <climits>
#include <iterator>

std::unique_ptr<TWaylandSharedPixels> TWaylandSharedPixels::Create(wl_display* display) {
  if (!display) return nullptr;
  std::unique_ptr<TWaylandSharedPixels> store(new TWaylandSharedPixels(display));
  if (!store->FShm.Bind()) return nullptr;
  return store;
}

TWaylandSharedPixels::~TWaylandSharedPixels() {
  for (auto& [base, block] : FBlocks) {
    DropBuffer(block);
    wl_shm_pool_destroy(block.Pool);
  }
}

void* TWaylandSharedPixels::Allocate(std::size_t bytes) {
  // Pool sizes are signed 32-bit in the protocol, and an empty mapping cannot be made.
  if (bytes == 0 || bytes > INT32_MAX) return pixel_storage::Allocate(bytes);
  const int fd = memfd_create("tikodaub-backing", MFD_CLOEXEC);
  if (fd < 0) return pixel_storage::Allocate(bytes);
  void* pixels = ftruncate(fd, static_cast<off_t>(bytes)) == 0
                     ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                     : MAP_FAILED;
  if (pixels == MAP_FAILED) {
    close(fd);
    return pixel_storage::Allocate(bytes);
  }
  TBlock block;
  block.Pool = wl_shm_create_pool(FShm.Shm(), fd, static_cast<int32_t>(bytes));
  block.Bytes = bytes;
  close(fd);  // the pool and the mapping keep the memory
  // If the map cannot grow, nothing else would own the pool and the mapping, so both are undone
  // before the exception goes on.
  try {
    FBlocks.emplace(static_cast<const char*>(pixels), block);
  } catch (...) {
    wl_shm_pool_destroy(block.Pool);
    munmap(pixels, bytes);
    throw;
  }
  return pixels;
}

void TWaylandSharedPixels::Release(void* block, std::size_t bytes) noexcept {
  auto found = FBlocks.find(static_cast<const char*>(block));
  if (found == FBlocks.end()) return pixel_storage::Release(block, bytes);
  // The compositor keeps its own mapping for as long as it still shows the block.
  DropBuffer(found->second);
  wl_shm_pool_destroy(found->second.Pool);
  munmap(block, found->second.Bytes);
  FBlocks.erase(found);
}

void TWaylandSharedPixels::DropBuffer(TBlock& block) {
  if (block.Buffer) wl_buffer_destroy(block.Buffer);
  block.Buffer = nullptr;
}

wl_buffer* TWaylandSharedPixels::BufferOf(const void* pixels, int width, int height, bool* made) {
  if (made) *made = false;
  if (width <= 0 || height <= 0) return nullptr;
  // The compositor's releases of earlier buffers, which nothing waits for, are let go of here.
  wl_display_dispatch_queue_pending(FDisplay, FShm.Queue());
  const char* start = static_cast<const char*>(pixels);
  // The block before the first one starting past the address is the only candidate: with blocks at
  // 0x1000 and 0x9000, address 0x5000 leads to the one at 0x1000.
  auto after = FBlocks.upper_bound(start);
  if (after == FBlocks.begin()) return nullptr;
  auto& [base, block] = *std::prev(after);
  const std::size_t offset = static_cast<std::size_t>(start - base);
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  // The address may still lie beyond that block's end, so the whole image must fit: 100 x 50
  // pixels need 400 * 50 = 20000 bytes after the offset.
  if (stride > INT32_MAX || offset + stride * static_cast<std::size_t>(height) > block.Bytes) return nullptr;
  // Repeated calls for the same view reuse the buffer and leave made false.
  if (block.Buffer && block.Offset == offset && block.Width == width && block.Height == height) return block.Buffer;
  DropBuffer(block);
  block.Buffer = wl_shm_pool_create_buffer(block.Pool, static_cast<int32_t>(offset), width, height,
                                           static_cast<int32_t>(stride), WL_SHM_FORMAT_XRGB8888);
  if (made) *made = block.Buffer != nullptr;
  block.Offset = offset;
  block.Width = width;
  block.Height = height;
  return block.Buffer;
}
