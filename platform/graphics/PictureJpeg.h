#pragma once
// JPEG pictures through the JPEG library itself, which can decode at 1/2, 1/4 or 1/8 of the full
// size for a fraction of the cost: a photograph of 4000 x 3000 for a 96 x 96 cell is read at
// 500 x 375. Decoding is bounded: by the limits' time, by their memory (a progressive file keeps
// all its coefficients until its last scan) and by a number of scans no real file needs.
#include <string_view>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DecodeLimits.h"

// Scans a progressive file may have; encoders write about ten.
inline constexpr int kMaxJpegScans = 100;

// Decodes the bytes of a JPEG file into bitmap (opaque 0xFFRRGGBB pixels) at the smallest scale
// the limits' box allows. Raises EGraphicError for a damaged file and for one that passes the
// limits; bitmap is only changed on success.
void DecodeJpeg(std::string_view bytes, const TDecodeLimits& limits, TBitmap& bitmap);
