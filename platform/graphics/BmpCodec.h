#pragma once
// Windows BMP files. The reader takes 1, 4, 8, 16, 24 and 32 bits per pixel, palettes, bit
// fields, RLE4 and RLE8, bottom-up and top-down rows, and every header version from the 12-byte
// core header to the 124-byte fifth version. The writer makes uncompressed 24-bit files.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/system/RegularFile.h"

// The largest width and height the reader accepts.
inline constexpr int kMaxBmpDimension = 16384;

// Replaces bitmap's picture (size, pixels, format, palette, alpha flag) by the file's. Malformed
// input, and a picture of more than maxPixels pixels (kMaxPicturePixels unless told), raise
// EGraphicError and leave bitmap as it was; nothing is read outside bytes, and no more memory is
// taken than a valid file of the claimed size needs. Size is checked before any pixel memory.
void DecodeBmp(std::span<const unsigned char> bytes, TBitmap& bitmap, std::uint64_t maxPixels = kMaxPicturePixels);

// Draws an uncompressed 1-bit BMP (a black-and-white colouring page) scaled into the rectangle
// place(width, height) of bitmap without decoding the picture whole: each pixel is the rounded
// average of the source pixels it covers (the nearest one along an axis that grows), exactly as
// CopyRect draws the decoded picture there. False, with bitmap untouched, for any other file and
// for a rectangle that is empty or not inside bitmap.
bool DrawOneBitBmpScaled(std::span<const unsigned char> bytes, TBitmap& bitmap,
                         const std::function<TRect(int width, int height)>& place);

// The largest BMP file that can hold a picture of maxPixels pixels: larger files are refused
// before they are read.
std::uint64_t MaxBmpFileSize(std::uint64_t maxPixels);

// A BMP file read whole, for the reader. Raises EGraphicError when it cannot be read, is not a
// regular file, or is larger than MaxBmpFileSize(maxPixels) (refused before it is read).
using TBmpFileBytes = TFileContent;
TBmpFileBytes ReadBmpFile(const std::string& path, std::uint64_t maxPixels = kMaxPicturePixels);

// Receives the file in blocks of many rows; returns false when it could not take them.
using TBmpSink = std::function<bool(const unsigned char* data, std::size_t size)>;

// Writes bitmap as an uncompressed 24-bit file, rows bottom-up, each padded to 4 bytes. Returns
// false as soon as the sink fails. An empty bitmap raises EGraphicError (BMP has no empty picture).
bool WriteBmp(const TBitmap& bitmap, const TBmpSink& sink);
// The whole file in memory.
std::vector<unsigned char> EncodeBmp(const TBitmap& bitmap);
