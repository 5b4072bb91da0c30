#pragma once
// PNG pictures through the PNG library itself, row by row as the file is fed to it: a picture
// bigger than its box is kept at a whole-number reduction (every k-th pixel of every k-th row, so
// no colour the file lacks appears), the decode gives up at the limits' time, and nothing is
// inflated beyond the rows the header announces: a file whose data would inflate to gigabytes
// costs no more than its picture.
#include <string_view>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DecodeLimits.h"

// Decodes the bytes of a PNG file into bitmap (0xAARRGGBB, AlphaChannel set when any pixel is
// not opaque) at the reduction the limits' box allows. Raises EGraphicError for a damaged file
// and for one that passes the limits; bitmap is only changed on success.
void DecodePng(std::string_view bytes, const TDecodeLimits& limits, TBitmap& bitmap);
