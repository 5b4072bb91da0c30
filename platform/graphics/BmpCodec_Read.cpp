// Reading BMP files. Every offset and length is checked against the bytes before it is used, and
// the pixel data of uncompressed files is known to be present before any pixel memory is taken.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/AxisSpans.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/BmpRows.h"
#include "platform/graphics/GraphicError.h"

namespace {

enum : std::uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6 };
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kOs2HeaderSize = 64;
constexpr TPixel kOpaque = 0xFF000000u;

[[noreturn]] void Bad(const char* why) { throw EGraphicError(std::string("bad BMP file: ") + why); }

// Little-endian fields of the file, each read only after checking that it lies inside.
class TFileBytes {
 public:
  explicit TFileBytes(std::span<const unsigned char> bytes) : FBytes(bytes) {}

  std::uint64_t Size() const { return FBytes.size(); }
  void Need(std::uint64_t offset, std::uint64_t length) const {
    if (offset > FBytes.size() || length > FBytes.size() - offset) Bad("truncated");
  }
  const unsigned char* At(std::uint64_t offset) const { return FBytes.data() + offset; }
  std::uint16_t U16(std::uint64_t offset) const {
    Need(offset, 2);
    return static_cast<std::uint16_t>(FBytes[offset] | FBytes[offset + 1] << 8);
  }
  std::uint32_t U32(std::uint64_t offset) const {
    Need(offset, 4);
    return static_cast<std::uint32_t>(FBytes[offset]) | static_cast<std::uint32_t>(FBytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(FBytes[offset + 2]) << 16 | static_cast<std::uint32_t>(FBytes[offset + 3]) << 24;
  }
  std::int32_t I32(std::uint64_t offset) const { return static_cast<std::int32_t>(U32(offset)); }

 private:
  std::span<const unsigned char> FBytes;
};

// One colour channel of a bit-field pixel: a contiguous run of bits, scaled to 0..255.
struct TChannel {
  std::uint32_t Mask = 0;
  int Shift = 0;
  int Bits = 0;

  static TChannel FromMask(std::uint32_t mask) {
    if (mask == 0) return {};
    const int shift = std::countr_zero(mask);
    const std::uint32_t run = mask >> shift;
    if ((run & (run + 1)) != 0) Bad("bit field mask with gaps");
    return {mask, shift, std::popcount(mask)};
  }

  std::uint32_t Extract8(std::uint32_t value) const {
    const std::uint32_t v = (value & Mask) >> Shift;
    if (Bits >= 8) return v >> (Bits - 8);
    const std::uint32_t top = (1u << Bits) - 1;
    return (v * 255 + top / 2) / top;
  }
};

struct TBmpLayout {
  int Width = 0;
  int Height = 0;
  bool TopDown = false;
  int Bits = 0;
  std::uint32_t Compression = BI_RGB;
  std::uint64_t DataOffset = 0;
  std::vector<TColor> Palette;  // 0x00BBGGRR, for 1, 4 and 8 bits
  TChannel Red, Green, Blue, Alpha;
};

bool IsKnownHeaderSize(std::uint32_t size) {
  return size == kCoreHeaderSize || size == kInfoHeaderSize || size == 52 || size == 56 || size == kOs2HeaderSize ||
         size == 108 || size == 124;
}

void ReadDimensions(std::int64_t width, std::int64_t height, std::uint64_t maxPixels, TBmpLayout& layout) {
  if (width <= 0 || width > kMaxBmpDimension) Bad("width out of range");
  layout.TopDown = height < 0;
  if (height < 0) height = -height;  // 64-bit, so even INT_MIN turns positive
  if (height == 0 || height > kMaxBmpDimension) Bad("height out of range");
  // A small compressed file can claim a huge picture; such claims are refused here, before the
  // picture takes memory or time.
  if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > maxPixels) Bad("picture too large");
  layout.Width = static_cast<int>(width);
  layout.Height = static_cast<int>(height);
}

// Masks must name distinct, contiguous bits inside the pixel; red, green and blue must exist.
void SetMasks(TBmpLayout& layout, std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha) {
  if (red == 0 || green == 0 || blue == 0) Bad("empty bit field mask");
  if ((red & green) || (red & blue) || (green & blue) || ((red | green | blue) & alpha))
    Bad("overlapping bit field masks");
  const std::uint32_t pixelBits = layout.Bits == 16 ? 0xFFFFu : 0xFFFFFFFFu;
  if ((red | green | blue | alpha) & ~pixelBits) Bad("bit field mask outside the pixel");
  layout.Red = TChannel::FromMask(red);
  layout.Green = TChannel::FromMask(green);
  layout.Blue = TChannel::FromMask(blue);
  layout.Alpha = TChannel::FromMask(alpha);
}

// Reads the masks of bit-field files (inside larger headers, or just after a 40-byte one) and
// returns how many bytes of masks follow the header.
std::uint32_t ReadMasks(const TFileBytes& in, std::uint32_t headerSize, TBmpLayout& layout) {
  const std::uint64_t masks = kFileHeaderSize + kInfoHeaderSize;
  std::uint32_t trailing = 0;
  std::uint32_t alpha = 0;
  if (headerSize >= 56) {
    alpha = in.U32(masks + 12);
  } else if (headerSize < 52) {
    trailing = 12;
    if (layout.Compression == BI_ALPHABITFIELDS) {
      alpha = in.U32(masks + 12);
      trailing = 16;
    }
  }
  SetMasks(layout, in.U32(masks), in.U32(masks + 4), in.U32(masks + 8), alpha);
  return trailing;
}

void CheckCompression(const TBmpLayout& layout, std::uint32_t headerSize) {
  const int bits = layout.Bits;
  switch (layout.Compression) {
    case BI_RGB:
      if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) Bad("unsupported bit depth");
      return;
    case BI_RLE8:
    case BI_RLE4:
      if (bits != (layout.Compression == BI_RLE8 ? 8 : 4)) Bad("RLE with a wrong bit depth");
      if (layout.TopDown) Bad("top-down RLE");
      return;
    case BI_BITFIELDS:
    case BI_ALPHABITFIELDS:
      // The 64-byte header of the other platform gives these numbers other meanings.
      if (headerSize == kOs2HeaderSize) Bad("unsupported compression");
      if (bits != 16 && bits != 32) Bad("bit fields with a wrong bit depth");
      return;
    default: Bad("unsupported compression");
  }
}

void ReadPalette(const TFileBytes& in, std::uint64_t start, std::uint32_t entrySize, std::uint32_t colorsUsed,
                 TBmpLayout& layout) {
  const std::uint32_t maxColors = 1u << layout.Bits;
  if (colorsUsed > maxColors) Bad("colour table too large");
  std::uint64_t count = colorsUsed != 0 ? colorsUsed : maxColors;
  // Short tables are common: the pixel data may begin before 2^bits entries.
  count = std::min<std::uint64_t>(count, (layout.DataOffset - start) / entrySize);
  if (count == 0) Bad("no colour table");
  in.Need(start, count * entrySize);
  layout.Palette.resize(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    const unsigned char* entry = in.At(start + i * entrySize);
    layout.Palette[i] = RGB(entry[2], entry[1], entry[0]);
  }
}

TBmpLayout ReadLayout(const TFileBytes& in, std::uint64_t maxPixels) {
  if (in.Size() < kFileHeaderSize + 4) Bad("truncated");
  if (in.At(0)[0] != 'B' || in.At(0)[1] != 'M') Bad("not a BMP file");
  TBmpLayout layout;
  layout.DataOffset = in.U32(10);
  const std::uint32_t headerSize = in.U32(kFileHeaderSize);
  if (!IsKnownHeaderSize(headerSize)) Bad("unknown header size");
  in.Need(kFileHeaderSize, headerSize);

  std::uint64_t paletteStart = kFileHeaderSize + headerSize;
  std::uint32_t entrySize = 4;
  std::uint32_t colorsUsed = 0;
  if (headerSize == kCoreHeaderSize) {
    ReadDimensions(in.U16(18), in.U16(20), maxPixels, layout);
    layout.Bits = in.U16(24);
    entrySize = 3;
  } else {
    ReadDimensions(in.I32(18), in.I32(22), maxPixels, layout);
    layout.Bits = in.U16(28);
    layout.Compression = in.U32(30);
    colorsUsed = in.U32(46);
  }
  CheckCompression(layout, headerSize);

  if (layout.Compression == BI_BITFIELDS || layout.Compression == BI_ALPHABITFIELDS)
    paletteStart += ReadMasks(in, headerSize, layout);
  else if (layout.Bits == 16)
    SetMasks(layout, 0x7C00, 0x03E0, 0x001F, 0);  // 5 bits each
  else if (layout.Bits == 32)
    SetMasks(layout, 0xFF0000, 0xFF00, 0xFF, 0);  // the fourth byte is unused

  if (layout.DataOffset < paletteStart) Bad("pixel data overlaps the headers");
  if (layout.DataOffset >= in.Size()) Bad("pixel data offset past the end");
  if (layout.Bits <= 8) ReadPalette(in, paletteStart, entrySize, colorsUsed, layout);
  return layout;
}

// ---- Uncompressed rows -------------------------------------------------------------------

// Colour-table pixels through a full 256-entry table, so that any index is safe; indices past
// the file's table are black.
using TLookup = std::array<TPixel, 256>;

TLookup MakeLookup(const std::vector<TColor>& palette) {
  TLookup lookup;
  lookup.fill(kOpaque);
  for (std::size_t i = 0; i < palette.size() && i < lookup.size(); ++i) lookup[i] = PixelFromRGB(palette[i]);
  return lookup;
}

void IndexedRow(const unsigned char* src, TPixel* dst, int width, int bits, const TLookup& lookup) {
  if (bits == 8) {
    for (int x = 0; x < width; ++x) dst[x] = lookup[src[x]];
  } else if (bits == 4) {
    for (int x = 0; x < width; ++x) dst[x] = lookup[(x & 1) ? (src[x >> 1] & 0x0F) : (src[x >> 1] >> 4)];
  } else {
    for (int x = 0; x < width; ++x) dst[x] = lookup[(src[x >> 3] >> (7 - (x & 7))) & 1];
  }
}

TPixel FromFields(std::uint32_t value, const TBmpLayout& layout) {
  const std::uint32_t alpha = layout.Alpha.Mask ? layout.Alpha.Extract8(value) : 0xFF;
  return alpha << 24 | layout.Red.Extract8(value) << 16 | layout.Green.Extract8(value) << 8 |
         layout.Blue.Extract8(value);
}

void Row16(const unsigned char* src, TPixel* dst, int width, const TBmpLayout& layout) {
  for (int x = 0; x < width; ++x, src += 2)
    dst[x] = FromFields(static_cast<std::uint32_t>(src[0] | src[1] << 8), layout);
}

void Row32(const unsigned char* src, TPixel* dst, int width, const TBmpLayout& layout) {
  const bool plainOrder = layout.Red.Mask == 0xFF0000 && layout.Green.Mask == 0xFF00 && layout.Blue.Mask == 0xFF;
  if (plainOrder && layout.Alpha.Mask == 0) {
    for (int x = 0; x < width; ++x, src += 4) {
      std::uint32_t v;
      std::memcpy(&v, src, 4);
      dst[x] = kOpaque | v;
    }
  } else if (plainOrder && layout.Alpha.Mask == 0xFF000000u) {
    std::memcpy(dst, src, static_cast<std::size_t>(width) * 4);
  } else {
    for (int x = 0; x < width; ++x, src += 4) {
      std::uint32_t v;
      std::memcpy(&v, src, 4);
      dst[x] = FromFields(v, layout);
    }
  }
}

// Gives bitmap the size of the picture; the pixels are about to be overwritten, so a bitmap of
// the right size is reused as it is.
void PrepareBitmap(TBitmap& bitmap, int width, int height) {
  if (bitmap.Width() == width && bitmap.Height() == height) return;
  bitmap.SetSize(0, 0);
  bitmap.SetSize(width, height);
}

void DecodeUncompressed(const TFileBytes& in, const TBmpLayout& layout, TBitmap& bitmap) {
  const std::uint64_t rowBits = static_cast<std::uint64_t>(layout.Width) * layout.Bits;
  const std::uint64_t stride = (rowBits + 31) / 32 * 4;
  // The last row may lack its padding; every other byte must be there.
  in.Need(layout.DataOffset, stride * (layout.Height - 1) + (rowBits + 7) / 8);

  PrepareBitmap(bitmap, layout.Width, layout.Height);
  const TLookup lookup = MakeLookup(layout.Palette);
  for (int row = 0; row < layout.Height; ++row) {
    const unsigned char* src = in.At(layout.DataOffset + stride * row);
    TPixel* dst = bitmap.ScanLine(layout.TopDown ? row : layout.Height - 1 - row);
    switch (layout.Bits) {
      case 24: BgrRowToPixels(src, dst, layout.Width); break;
      case 32: Row32(src, dst, layout.Width, layout); break;
      case 16: Row16(src, dst, layout.Width, layout); break;
      default: IndexedRow(src, dst, layout.Width, layout.Bits, lookup); break;
    }
  }
}

// ---- Run-length encoded rows ---------------------------------------------------------------

// Walks the RLE4 or RLE8 commands: runs, absolute runs, end of line, delta and end of picture.
// Pixels the commands skip take colour 0 of the table. Any command that leaves the picture, and
// data that ends before the end-of-picture code, is an error.
class TRleDecoder {
 public:
  TRleDecoder(const TFileBytes& in, const TBmpLayout& layout, TBitmap& picture)
      : FIn(in), FLayout(layout), FPicture(picture), FLookup(MakeLookup(layout.Palette)), FPos(layout.DataOffset) {}

  void Run() {
    const std::size_t count = static_cast<std::size_t>(FLayout.Width) * FLayout.Height;
    std::fill_n(FPicture.Bits(), count, FLookup[0]);
    for (;;) {
      const unsigned count8 = Byte();
      const unsigned value = Byte();
      if (count8 > 0) {
        Repeat(static_cast<int>(count8), value);
      } else if (value == 0) {
        FX = 0;
        ++FRow;
      } else if (value == 1) {
        return;
      } else if (value == 2) {
        Delta();
      } else {
        Absolute(static_cast<int>(value));
      }
    }
  }

 private:
  unsigned Byte() {
    if (FPos >= FIn.Size()) Bad("RLE data ends before its end code");
    return *FIn.At(FPos++);
  }

  bool Rle8() const { return FLayout.Compression == BI_RLE8; }

  TPixel* Span(int count) {
    if (FRow >= FLayout.Height || count > FLayout.Width - FX) Bad("RLE run leaves the picture");
    TPixel* row = FPicture.ScanLine(FLayout.Height - 1 - FRow);
    TPixel* span = row + FX;
    FX += count;
    return span;
  }

  void Repeat(int count, unsigned value) {
    TPixel* dst = Span(count);
    if (Rle8()) {
      std::fill_n(dst, count, FLookup[value]);
    } else {
      const TPixel colours[2] = {FLookup[value >> 4], FLookup[value & 0x0F]};
      for (int i = 0; i < count; ++i) dst[i] = colours[i & 1];
    }
  }

  void Delta() {
    const int dx = static_cast<int>(Byte());
    const int dy = static_cast<int>(Byte());
    FX += dx;
    FRow += dy;
    if (FX > FLayout.Width || FRow >= FLayout.Height) Bad("RLE delta leaves the picture");
  }

  // count literal pixels, padded to an even number of bytes.
  void Absolute(int count) {
    const std::uint64_t bytes = Rle8() ? count : (count + 1) / 2;
    FIn.Need(FPos, bytes);
    const unsigned char* src = FIn.At(FPos);
    TPixel* dst = Span(count);
    for (int i = 0; i < count; ++i) {
      const unsigned index = Rle8() ? src[i] : ((i & 1) ? (src[i >> 1] & 0x0F) : (src[i >> 1] >> 4));
      dst[i] = FLookup[index];
    }
    FPos = std::min(FPos + bytes + (bytes & 1), FIn.Size());
  }

  const TFileBytes& FIn;
  const TBmpLayout& FLayout;
  TBitmap& FPicture;
  const TLookup FLookup;
  std::uint64_t FPos;
  int FX = 0;
  int FRow = 0;  // counted from the bottom row
};

// A run covers at most 255 pixels with two bytes, and encoders write every row as runs; a file
// claiming many more pixels than its data could cover is refused before the picture takes
// memory. Twice the runs' best ratio leaves room for the skips and early ends some encoders use.
constexpr std::uint64_t kRlePixelsPerByte = 255;

void CheckRleClaim(const TFileBytes& in, const TBmpLayout& layout) {
  const std::uint64_t pixels = static_cast<std::uint64_t>(layout.Width) * static_cast<std::uint64_t>(layout.Height);
  if (pixels > (in.Size() - layout.DataOffset) * kRlePixelsPerByte) Bad("RLE data too short for its picture");
}

// ---- Formats and alpha ----------------------------------------------------------------------

TPixelFormat FormatOf(int bits) {
  switch (bits) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 32: return pf32bit;
    default: return pf24bit;
  }
}

// A picture whose alpha is 0 everywhere was written by a program that did not use alpha, so it
// is opaque; otherwise it has transparent parts when any alpha is below 255.
bool SettleAlpha(TBitmap& bitmap) {
  TPixel* pixels = bitmap.Bits();
  const std::size_t count = static_cast<std::size_t>(bitmap.Width()) * bitmap.Height();
  TPixel anyAlpha = 0, allAlpha = kOpaque;
  for (std::size_t i = 0; i < count; ++i) {
    anyAlpha |= pixels[i];
    allAlpha &= pixels[i];
  }
  if ((anyAlpha & kOpaque) == 0) {
    for (std::size_t i = 0; i < count; ++i) pixels[i] |= kOpaque;
    return false;
  }
  return (allAlpha & kOpaque) != kOpaque;
}

void Decode(const TFileBytes& in, TBitmap& bitmap, std::uint64_t maxPixels) {
  TBmpLayout layout = ReadLayout(in, maxPixels);
  if (layout.Compression == BI_RLE8 || layout.Compression == BI_RLE4) {
    CheckRleClaim(in, layout);
    // Errors show only while decoding, so the picture is made aside and swapped in at the end.
    TBitmap picture(layout.Width, layout.Height);
    TRleDecoder(in, layout, picture).Run();
    bitmap.Exchange(picture);
  } else {
    DecodeUncompressed(in, layout, bitmap);
  }
  bitmap.AlphaChannel = layout.Alpha.Mask != 0 && SettleAlpha(bitmap);
  bitmap.PixelFormat = FormatOf(layout.Bits);
  bitmap.Palette = std::move(layout.Palette);
}

// ---- Scaled 1-bit pictures --------------------------------------------------------------------

// Set bits of each byte value (a table: the processor's bit count is not assumed).
constexpr std::array<unsigned char, 256> kOnes = [] {
  std::array<unsigned char, 256> ones{};
  for (int i = 0; i < 256; ++i) ones[i] = static_cast<unsigned char>((i & 1) + ones[i / 2]);
  return ones;
}();

// The set bits before bit position p of a row, the first bit of a byte being its highest, are
// those of the bytes before p's byte and those of its byte chosen by Mask (0 when p starts a
// byte; Byte is then 0, so that it is always a byte of the row).
struct TBitBoundary {
  int Byte = 0;
  int WholeBytes = 0;
  unsigned Mask = 0;
};

TBitBoundary BitBoundary(int p) {
  TBitBoundary boundary;
  boundary.WholeBytes = p >> 3;
  if (p & 7) {
    boundary.Byte = p >> 3;
    boundary.Mask = (0xFFu << (8 - (p & 7))) & 0xFFu;
  }
  return boundary;
}

// Per-byte counts of set bits summed over rows, eight bytes at a time: each byte's count lands
// in its own 8-bit lane of a 64-bit word. A row adds at most 8 to a lane, so the lanes are
// emptied into the 32-bit sums before they can overflow.
class TByteOnes {
 public:
  explicit TByteOnes(int rowBytes)
      : FRowBytes(rowBytes),
        FLanes(static_cast<std::size_t>(rowBytes / 8)),
        FSums(static_cast<std::size_t>(rowBytes) + 1) {}

  void Clear() {
    std::fill(FLanes.begin(), FLanes.end(), 0u);
    std::fill(FSums.begin(), FSums.end(), 0u);
    FRows = 0;
  }

  void Add(const unsigned char* row) {
    for (std::size_t w = 0; w < FLanes.size(); ++w) {
      std::uint64_t x;
      std::memcpy(&x, row + 8 * w, 8);
      x -= (x >> 1) & 0x5555555555555555u;
      x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
      FLanes[w] += (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    }
    for (int k = static_cast<int>(FLanes.size()) * 8; k < FRowBytes; ++k)
      FSums[static_cast<std::size_t>(k) + 1] += kOnes[row[k]];
    if (++FRows == 31) Flush();
  }

  // Turns the sums into the set bits of bytes [0, k) at index k.
  const std::vector<std::uint32_t>& Totals() {
    Flush();
    for (std::size_t k = 1; k < FSums.size(); ++k) FSums[k] += FSums[k - 1];
    return FSums;
  }

 private:
  void Flush() {
    for (std::size_t w = 0; w < FLanes.size(); ++w) {
      for (int lane = 0; lane < 8; ++lane) {
        // A byte's lane follows the order in which the word was read from memory.
        const int byte = std::endian::native == std::endian::little ? lane : 7 - lane;
        FSums[8 * w + static_cast<std::size_t>(byte) + 1] += static_cast<std::uint32_t>(FLanes[w] >> (8 * lane) & 0xFF);
      }
      FLanes[w] = 0;
    }
    FRows = 0;
  }

  int FRowBytes;
  int FRows = 0;
  std::vector<std::uint64_t> FLanes;
  std::vector<std::uint32_t> FSums;
};

// The average of n pixels, ones of them colour one and the rest colour zero, channel by channel.
TPixel Mixed(TPixel zero, TPixel one, std::uint32_t ones, std::uint32_t n) {
  TPixel mixed = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t sum = ones * (one >> shift & 0xFF) + (n - ones) * (zero >> shift & 0xFF);
    mixed |= ((sum + n / 2) / n) << shift;
  }
  return mixed;
}

bool DrawOneBitScaled(const TFileBytes& in, TBitmap& bitmap, const std::function<TRect(int, int)>& place) {
  const TBmpLayout layout = ReadLayout(in, kMaxPicturePixels);
  if (layout.Compression != BI_RGB || layout.Bits != 1) return false;
  const std::uint64_t stride = (static_cast<std::uint64_t>(layout.Width) + 31) / 32 * 4;
  in.Need(layout.DataOffset, stride * (layout.Height - 1) + (layout.Width + 7) / 8);
  const TRect dest = place(layout.Width, layout.Height);
  if (dest.IsEmpty() || dest.Intersected(bitmap.BoundsRect()) != dest) return false;
  const TLookup lookup = MakeLookup(layout.Palette);
  const std::vector<TAxisSpan> columns = AxisSpans(0, dest.Width(), dest.Width(), layout.Width);
  const std::vector<TAxisSpan> rows = AxisSpans(0, dest.Height(), dest.Height(), layout.Height);
  // A destination pixel's set bits are those before its last column less those before its first,
  // over its rows: the bytes wholly before a column boundary are counted once per row for all
  // boundaries together, and only the part of the byte a boundary cuts is masked per boundary.
  std::vector<int> positions;
  for (const TAxisSpan& column : columns) {
    positions.push_back(column.First);
    positions.push_back(column.Last);
  }
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  std::vector<TBitBoundary> boundaries;
  for (int p : positions) boundaries.push_back(BitBoundary(p));
  const auto boundaryOf = [&](int p) {
    return static_cast<std::size_t>(std::lower_bound(positions.begin(), positions.end(), p) - positions.begin());
  };
  std::vector<std::pair<std::size_t, std::size_t>> columnBoundaries;
  for (const TAxisSpan& column : columns)
    columnBoundaries.emplace_back(boundaryOf(column.First), boundaryOf(column.Last));
  TByteOnes byteOnes((layout.Width + 7) / 8);
  std::vector<std::uint32_t> before(boundaries.size()), ones(columns.size());
  for (std::size_t j = 0; j < rows.size(); ++j) {
    byteOnes.Clear();
    std::fill(before.begin(), before.end(), 0u);
    for (int y = rows[j].First; y < rows[j].Last; ++y) {
      const unsigned char* row = in.At(layout.DataOffset + stride * (layout.TopDown ? y : layout.Height - 1 - y));
      byteOnes.Add(row);
      for (std::size_t b = 0; b < boundaries.size(); ++b)
        before[b] += kOnes[row[boundaries[b].Byte] & boundaries[b].Mask];
    }
    const std::vector<std::uint32_t>& wholeBytes = byteOnes.Totals();
    for (std::size_t b = 0; b < boundaries.size(); ++b)
      before[b] += wholeBytes[static_cast<std::size_t>(boundaries[b].WholeBytes)];
    for (std::size_t i = 0; i < columns.size(); ++i)
      ones[i] = before[columnBoundaries[i].second] - before[columnBoundaries[i].first];
    TPixel* out = bitmap.ScanLine(dest.Top + static_cast<int>(j)) + dest.Left;
    const std::uint32_t height = rows[j].Last - rows[j].First;
    for (std::size_t i = 0; i < columns.size(); ++i)
      out[i] = Mixed(lookup[0], lookup[1], ones[i], height * (columns[i].Last - columns[i].First));
  }
  return true;
}

}  // namespace

bool DrawOneBitBmpScaled(std::span<const unsigned char> bytes, TBitmap& bitmap,
                         const std::function<TRect(int width, int height)>& place) {
  try {
    return DrawOneBitScaled(TFileBytes(bytes), bitmap, place);
  } catch (const EGraphicError&) {
    return false;
  }
}

std::uint64_t MaxBmpFileSize(std::uint64_t maxPixels) {
  // 32 bits a pixel at most, up to 3 padding bytes a row, and the largest headers with a full
  // colour table and bit-field masks.
  constexpr std::uint64_t kHeaders = kFileHeaderSize + 124 + 16 + 256 * 4;
  return maxPixels * 4 + 3ull * kMaxBmpDimension + kHeaders;
}

void DecodeBmp(std::span<const unsigned char> bytes, TBitmap& bitmap, std::uint64_t maxPixels) {
  try {
    Decode(TFileBytes(bytes), bitmap, maxPixels);
  } catch (const std::bad_alloc&) {
    throw EGraphicError("BMP picture too large for the memory");
  }
}
