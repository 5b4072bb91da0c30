#include "platform/graphics/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>

namespace {

// Where libpng's output goes: a stream, or a growing buffer.
struct TPngOutput {
  std::FILE* Stream = nullptr;
  std::vector<unsigned char>* Buffer = nullptr;
  bool Failed = false;
};

void WriteBytes(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<TPngOutput*>(png_get_io_ptr(png));
  if (out->Failed) return;
  if (out->Buffer) {
    try {
      out->Buffer->insert(out->Buffer->end(), data, data + size);
    } catch (...) {  // nothing may be thrown through libpng's frames
      out->Failed = true;
    }
  } else if (std::fwrite(data, 1, size, out->Stream) != size) {
    out->Failed = true;
  }
}

void FlushBytes(png_structp png) {
  auto* out = static_cast<TPngOutput*>(png_get_io_ptr(png));
  if (out->Stream && !out->Failed && std::fflush(out->Stream) != 0) out->Failed = true;
}

// One row of 0xAARRGGBB pixels as R, G, B bytes.
void PackRow(const TPixel* pixels, int width, unsigned char* row) {
  for (int x = 0; x < width; ++x) {
    const std::uint32_t p = pixels[x];
    row[3 * x] = static_cast<unsigned char>(p >> 16);
    row[3 * x + 1] = static_cast<unsigned char>(p >> 8);
    row[3 * x + 2] = static_cast<unsigned char>(p);
  }
}

// libpng reports errors by a long jump back here; nothing with a destructor lives in this frame
// between the setjmp and the end, so the jump skips no clean-up. row is the caller's buffer of
// 3 x width bytes.
bool Encode(const TBitmap& bitmap, TPngOutput& out, unsigned char* row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, WriteBytes, FlushBytes);
  // Drawings are large flat areas: a fast level already packs them tightly, and the album's
  // writer keeps up with a child storing picture after picture.
  png_set_compression_level(png, 3);
  png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.Width()), static_cast<png_uint_32>(bitmap.Height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < bitmap.Height() && !out.Failed; ++y) {
    PackRow(bitmap.ScanLine(y), bitmap.Width(), row);
    png_write_row(png, row);
  }
  if (!out.Failed) png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return !out.Failed;
}

}  // namespace

bool WritePng(const TBitmap& bitmap, std::FILE* stream) {
  if (bitmap.Empty() || !stream) return false;
  std::vector<unsigned char> row(static_cast<std::size_t>(bitmap.Width()) * 3);
  TPngOutput out;
  out.Stream = stream;
  // Flushed here, so that a disk that is full shows as a failure of this write.
  return Encode(bitmap, out, row.data()) && std::fflush(stream) == 0;
}

std::vector<unsigned char> EncodePng(const TBitmap& bitmap) {
  std::vector<unsigned char> bytes;
  if (bitmap.Empty()) return bytes;
  std::vector<unsigned char> row(static_cast<std::size_t>(bitmap.Width()) * 3);
  TPngOutput out;
  out.Buffer = &bytes;
  if (!Encode(bitmap, out, row.data())) bytes.clear();
  return bytes;
}
