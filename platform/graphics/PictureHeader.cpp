#include "platform/graphics/PictureHeader.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/GraphicError.h"

namespace {

unsigned Byte(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  return Byte(bytes, at) << 24 | Byte(bytes, at + 1) << 16 | Byte(bytes, at + 2) << 8 | Byte(bytes, at + 3);
}

unsigned BigEndian16(std::string_view bytes, std::size_t at) { return Byte(bytes, at) << 8 | Byte(bytes, at + 1); }

unsigned LittleEndian16(std::string_view bytes, std::size_t at) { return Byte(bytes, at) | Byte(bytes, at + 1) << 8; }

// The signature, then the first chunk, which must be IHDR: length, type, width, height.
std::optional<TClaimedSize> PngSize(std::string_view bytes) {
  if (bytes.size() < 24 || bytes.substr(0, 8) != "\x89PNG\r\n\x1a\n" || bytes.substr(12, 4) != "IHDR") return {};
  return TClaimedSize{BigEndian32(bytes, 16), BigEndian32(bytes, 20)};
}

// The larger of the logical screen and the first frame, whose descriptor follows the colour
// table and any extension blocks; a frame may claim more than its screen.
std::optional<TClaimedSize> GifSize(std::string_view bytes) {
  if (bytes.size() < 13 || (bytes.substr(0, 6) != "GIF87a" && bytes.substr(0, 6) != "GIF89a")) return {};
  TClaimedSize size{LittleEndian16(bytes, 6), LittleEndian16(bytes, 8)};
  const unsigned flags = Byte(bytes, 10);
  std::size_t at = 13 + ((flags & 0x80) ? 3u << ((flags & 7) + 1) : 0u);
  while (at < bytes.size() && Byte(bytes, at) == 0x21) {  // extension: label, then sub-blocks
    at += 2;
    while (at < bytes.size() && Byte(bytes, at) != 0) at += 1 + Byte(bytes, at);
    ++at;
  }
  if (at + 9 <= bytes.size() && Byte(bytes, at) == 0x2C) {
    size.Width = std::max<long long>(size.Width, LittleEndian16(bytes, at + 5));
    size.Height = std::max<long long>(size.Height, LittleEndian16(bytes, at + 7));
  }
  return size;
}

// The frame header (a start-of-frame marker) gives height and width; markers before it are
// walked by their lengths.
std::optional<TClaimedSize> JpegSize(std::string_view bytes) {
  if (bytes.size() < 4 || Byte(bytes, 0) != 0xFF || Byte(bytes, 1) != 0xD8) return {};
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (Byte(bytes, at) != 0xFF) return {};
    const unsigned marker = Byte(bytes, at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const unsigned length = BigEndian16(bytes, at + 2);
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > bytes.size()) return {};
      return TClaimedSize{BigEndian16(bytes, at + 7), BigEndian16(bytes, at + 5)};
    }
    if (length < 2) return {};
    at += 2 + length;
  }
  return {};
}

}  // namespace

std::optional<TClaimedSize> ClaimedSize(std::string_view bytes, std::string_view type) {
  if (type == "PNG") return PngSize(bytes);
  if (type == "GIF") return GifSize(bytes);
  if (type == "JPG") return JpegSize(bytes);
  return {};
}

void CheckClaimedSize(std::string_view bytes, std::string_view type, unsigned long long maxPixels) {
  const std::optional<TClaimedSize> size = ClaimedSize(bytes, type);
  if (!size) return;
  if (size->Width > kMaxBmpDimension || size->Height > kMaxBmpDimension ||
      static_cast<unsigned long long>(size->Width) * static_cast<unsigned long long>(size->Height) > maxPixels)
    throw EGraphicError("picture too large: " + std::to_string(size->Width) + " x " + std::to_string(size->Height));
}
