#pragma once
// Conversions between 24-bit BMP rows (blue, green, red bytes) and 32-bit pixels, the work that
// dominates loading and saving BMP files.
#include "platform/graphics/Color.h"

// width pixels of 3 bytes to opaque 0xFFRRGGBB; reads exactly 3 x width bytes.
void BgrRowToPixels(const unsigned char* src, TPixel* dst, int width);
// width pixels to 3 bytes each, alpha dropped; writes exactly 3 x width bytes.
void PixelsToBgrRow(const TPixel* src, unsigned char* dst, int width);
