#pragma once
// A program cursor as window systems take two-colour cursors: a square of Size x Size pixels in
// two bit planes, rows of Size / 8 bytes, leftmost pixel in the most significant bit. Mask says
// which pixels are drawn; Data which of those are black (the others white).
#include <cstdint>
#include <vector>

#include "platform/backend/Backend.h"

struct TCursorBits {
  int Size = 32;
  std::vector<std::uint8_t> Data;
  std::vector<std::uint8_t> Mask;
  int HotX = 0;
  int HotY = 0;
};

// The picture with each pixel as a scale x scale block, so the cursor keeps its size beside the
// scaled window; the hot spot moves to the middle of its pixel's block.
TCursorBits CursorBits(const TCursorImage& image, int scale);
