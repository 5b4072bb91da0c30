// Writing uncompressed 24-bit BMP files: a 14-byte file header, a 40-byte information header and
// the rows bottom-up, each padded to a multiple of 4 bytes. Rows are converted into a block of
// about a quarter megabyte that stays in cache and is handed to the sink whole.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/BmpRows.h"
#include "platform/graphics/GraphicError.h"

namespace {

constexpr std::size_t kHeadersSize = 14 + 40;
constexpr std::size_t kBlockSize = 256 * 1024;

void Put16(unsigned char* at, std::uint32_t value) {
  at[0] = static_cast<unsigned char>(value);
  at[1] = static_cast<unsigned char>(value >> 8);
}

void Put32(unsigned char* at, std::uint32_t value) {
  Put16(at, value & 0xFFFF);
  Put16(at + 2, value >> 16);
}

std::size_t StrideOf(int width) { return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3}; }

void MakeHeaders(unsigned char* out, int width, int height) {
  const std::size_t imageSize = StrideOf(width) * static_cast<std::size_t>(height);
  std::memset(out, 0, kHeadersSize);
  out[0] = 'B';
  out[1] = 'M';
  Put32(out + 2, static_cast<std::uint32_t>(kHeadersSize + imageSize));
  Put32(out + 10, kHeadersSize);
  Put32(out + 14, 40);
  Put32(out + 18, static_cast<std::uint32_t>(width));
  Put32(out + 22, static_cast<std::uint32_t>(height));
  Put16(out + 26, 1);   // planes
  Put16(out + 28, 24);  // bits per pixel; compression 0 (none) stays
  Put32(out + 34, static_cast<std::uint32_t>(imageSize));
}

// One row and its zero padding.
void Row24(const TPixel* src, unsigned char* dst, int width, std::size_t stride) {
  PixelsToBgrRow(src, dst, width);
  const std::size_t used = static_cast<std::size_t>(width) * 3;
  std::memset(dst + used, 0, stride - used);
}

}  // namespace

bool WriteBmp(const TBitmap& bitmap, const TBmpSink& sink) {
  if (bitmap.Empty()) throw EGraphicError("cannot save an empty bitmap as BMP");
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  const std::size_t stride = StrideOf(width);
  const std::size_t rowsPerBlock = std::max<std::size_t>(1, kBlockSize / stride);
  const std::unique_ptr<unsigned char[]> block(new unsigned char[std::max(kHeadersSize, rowsPerBlock * stride)]);

  MakeHeaders(block.get(), width, height);
  if (!sink(block.get(), kHeadersSize)) return false;
  // Blocks go bottom-up through the picture, but inside a block the rows are read top-down,
  // ascending in memory, which the processor's prefetching follows far better.
  for (int bottom = height - 1; bottom >= 0;) {
    const int rows = static_cast<int>(std::min<std::size_t>(rowsPerBlock, static_cast<std::size_t>(bottom) + 1));
    const int top = bottom - rows + 1;
    for (int y = top; y <= bottom; ++y)
      Row24(bitmap.ScanLine(y), block.get() + static_cast<std::size_t>(bottom - y) * stride, width, stride);
    if (!sink(block.get(), static_cast<std::size_t>(rows) * stride)) return false;
    bottom = top - 1;
  }
  return true;
}

std::vector<unsigned char> EncodeBmp(const TBitmap& bitmap) {
  std::vector<unsigned char> file;
  if (!bitmap.Empty())
    file.reserve(kHeadersSize + StrideOf(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height()));
  WriteBmp(bitmap, [&file](const unsigned char* data, std::size_t size) {
    file.insert(file.end(), data, data + size);
    return true;
  });
  return file;
}
