#pragma once
// Copying a rectangle of a bitmap to the screen's pixels with every pixel as a square block:
// nearest-neighbour, no smoothing, so edges stay sharp and areas of one colour stay exactly one
// colour.
#include <cstddef>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Geometry.h"

// Writes rect (inside source) as rect.Width() * scale by rect.Height() * scale pixels: the block
// of rect's top-left pixel starts at destination, and destination's rows are stride pixels
// apart. Scale 1 is a plain copy of the rows.
void CopyScaled(const TBitmap& source, const TRect& rect, int scale, TPixel* destination, std::size_t stride);
