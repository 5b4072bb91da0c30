#pragma once
// PNG files of the program's own pictures: 8-bit RGB at the picture's full size, through libpng.
// Drawings are opaque, so no alpha is written and any viewer or printer shows them as drawn.
#include <cstdio>
#include <vector>

#include "platform/graphics/Bitmap.h"

// Writes bitmap to stream as a PNG file; false when the stream failed or the picture is empty.
bool WritePng(const TBitmap& bitmap, std::FILE* stream);
// The whole file in memory (empty for an empty picture).
std::vector<unsigned char> EncodePng(const TBitmap& bitmap);
