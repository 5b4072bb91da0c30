#pragma once
// The image decoding library's readers of the picture kinds the program has no reader of its own
// for (GIF, SVG, TIFF, WebP, ICO, TGA, XPM, PCX, ...), run in this process. Outside pictures
// of these kinds are decoded so only in a decoder process (DecoderProcess.h), since the
// library's readers may crash or take unbounded memory on a hostile file; the program's own
// pictures (its resources) are decoded here.
#include <string_view>

#include "platform/graphics/Bitmap.h"

// Whether the library reads pictures of the type, as PictureKind names the kinds (and "TGA").
bool IsLibraryType(std::string_view type);

// Decodes bytes of the type into bitmap as 0xAARRGGBB, with AlphaChannel set when any pixel is
// not opaque; drawings (SVG) are rasterised at exactly width x height. The bitmap's storage is
// reused when it has the size already. Raises EGraphicError; bitmap is only changed on success.
void DecodeWithLibrary(std::string_view bytes, std::string_view type, int width, int height, TBitmap& bitmap);
