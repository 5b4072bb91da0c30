#pragma once
// A pixel store for tests, kept apart from the process's own memory as a display server's shared
// memory is: it knows which of its blocks are live, and every one must come back.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/PixelStorage.h"

class TCountingStore final : public TPixelStore {
 public:
  ~TCountingStore() { EXPECT_TRUE(Live.empty()) << Live.size() << " blocks never released"; }
  void* Allocate(std::size_t bytes) override {
    void* block = pixel_storage::Allocate(bytes);
    Live[block] = bytes;
    return block;
  }
  void Release(void* block, std::size_t bytes) noexcept override {
    auto live = Live.find(block);
    EXPECT_TRUE(live != Live.end() && live->second == bytes) << "released a block it did not give";
    if (live != Live.end()) Live.erase(live);
    pixel_storage::Release(block, bytes);
  }
  bool Holds(const TBitmap& b) const { return Live.contains(const_cast<TPixel*>(b.Bits())); }
  std::map<void*, std::size_t> Live;
};
