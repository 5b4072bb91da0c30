#include "platform/graphics/PictureHeader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

std::uint32_t LittleEndian32(std::string_view bytes, std::size_t at) {
  return LittleEndian16(bytes, at) | static_cast<std::uint32_t>(LittleEndian16(bytes, at + 2)) << 16;
}

// The larger of two claims; either may be missing.
std::optional<TClaimedSize> Larger(std::optional<TClaimedSize> a, std::optional<TClaimedSize> b) {
  if (!a || !b) return a ? a : b;
  return TClaimedSize{std::max(a->Width, b->Width), std::max(a->Height, b->Height)};
}

// The signature, then the first chunk, which must be IHDR: length, type, width, height.
std::optional<TClaimedSize> PngSize(std::string_view bytes) {
  if (bytes.size() < 24 || bytes.substr(0, 8) != "\x89PNG\r\n\x1a\n" || bytes.substr(12, 4) != "IHDR") return {};
  return TClaimedSize{BigEndian32(bytes, 16), BigEndian32(bytes, 20)};
}

// The larger of the logical screen and the first frame, whose descriptor follows the colour
// table and any extension blocks; a frame may claim more than its screen. The decoder passes over
// stray bytes between blocks, and so does this walk; a file ending before its first frame claims
// nothing.
std::optional<TClaimedSize> GifSize(std::string_view bytes) {
  if (bytes.size() < 13 || (bytes.substr(0, 6) != "GIF87a" && bytes.substr(0, 6) != "GIF89a")) return {};
  TClaimedSize size{LittleEndian16(bytes, 6), LittleEndian16(bytes, 8)};
  const unsigned flags = Byte(bytes, 10);
  std::size_t at = 13 + ((flags & 0x80) ? 3u << ((flags & 7) + 1) : 0u);
  while (at < bytes.size()) {
    const unsigned introducer = Byte(bytes, at);
    if (introducer == ';') return {};  // the end, before any frame
    if (introducer == 0x21) {          // extension: label, then sub-blocks up to an empty one
      at += 2;
      while (at < bytes.size() && Byte(bytes, at) != 0) at += 1 + Byte(bytes, at);
      ++at;
      continue;
    }
    if (introducer != 0x2C) {  // a stray byte
      ++at;
      continue;
    }
    if (at + 9 >= bytes.size()) return {};
    size.Width = std::max<long long>(size.Width, LittleEndian16(bytes, at + 5));
    size.Height = std::max<long long>(size.Height, LittleEndian16(bytes, at + 7));
    return size;
  }
  return {};
}

// The frame header (a start-of-frame marker) gives height and width. Markers before it are
// found as the decoder finds them: bytes up to the next 0xFF are passed over, fill bytes and
// 0xFF 0x00 too, restart and TEM markers have no length, and the others are skipped by theirs.
// A second start of image, a scan or the end before any frame header claims nothing.
std::optional<TClaimedSize> JpegSize(std::string_view bytes) {
  if (bytes.size() < 4 || Byte(bytes, 0) != 0xFF || Byte(bytes, 1) != 0xD8) return {};
  std::size_t at = 2;
  for (;;) {
    while (at < bytes.size() && Byte(bytes, at) != 0xFF) ++at;
    while (at < bytes.size() && Byte(bytes, at) == 0xFF) ++at;
    if (at >= bytes.size()) return {};
    const unsigned marker = Byte(bytes, at++);
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return {};
    if (at + 2 > bytes.size()) return {};
    const unsigned length = BigEndian16(bytes, at);
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 7 > bytes.size()) return {};
      return TClaimedSize{BigEndian16(bytes, at + 5), BigEndian16(bytes, at + 3)};
    }
    if (length < 2) return {};
    at += length;
  }
}

// The fixed 18-byte header: width and height at 12 and 14.
std::optional<TClaimedSize> TgaSize(std::string_view bytes) {
  if (bytes.size() < 18) return {};
  return TClaimedSize{LittleEndian16(bytes, 12), LittleEndian16(bytes, 14)};
}

// The first directory, the one decoded: its ImageWidth (256) and ImageLength (257) entries, each
// one integer of any width the decoder takes (bytes, shorts or longs, signed or not) held in the
// entry itself, in the file's byte order. Where a tag comes twice the larger value counts; a
// size stored any other way, or negative, claims nothing.
std::optional<TClaimedSize> TiffSize(std::string_view bytes) {
  if (bytes.size() < 8) return {};
  const bool little = bytes.substr(0, 4) == std::string_view("II*\0", 4);
  if (!little && bytes.substr(0, 4) != std::string_view("MM\0*", 4)) return {};
  auto u16 = [&](std::size_t at) { return little ? LittleEndian16(bytes, at) : BigEndian16(bytes, at); };
  auto u32 = [&](std::size_t at) { return little ? LittleEndian32(bytes, at) : BigEndian32(bytes, at); };
  // The value at the entry's value field for a kind, or -1 for a kind or count not taken here.
  auto value = [&](std::size_t at, unsigned kind) -> long long {
    if (u32(at + 4) != 1) return -1;
    const std::size_t field = at + 8;
    switch (kind) {
      case 1: return Byte(bytes, field);
      case 6: return static_cast<signed char>(Byte(bytes, field));
      case 3: return u16(field);
      case 8: return static_cast<std::int16_t>(u16(field));
      case 4: return u32(field);
      case 9: return static_cast<std::int32_t>(u32(field));
      default: return -1;
    }
  };
  const std::size_t directory = u32(4);
  if (directory > bytes.size() || bytes.size() - directory < 2) return {};
  const std::size_t entries = u16(directory);
  if (entries > (bytes.size() - directory - 2) / 12) return {};
  long long width = -1, height = -1;
  for (std::size_t i = 0; i < entries; ++i) {
    const std::size_t at = directory + 2 + i * 12;
    const unsigned tag = u16(at);
    if (tag != 256 && tag != 257) continue;
    const long long v = value(at, u16(at + 2));
    if (v < 0) return {};
    long long& side = tag == 256 ? width : height;
    side = std::max(side, v);
  }
  if (width < 0 || height < 0) return {};
  return TClaimedSize{width, height};
}

// The RIFF container's first chunk: a lossy frame (14-bit sizes after its start code), a lossless
// one (14-bit sizes less one, packed) or the extended header (24-bit canvas sizes less one).
std::optional<TClaimedSize> WebpSize(std::string_view bytes) {
  if (bytes.size() < 30 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WEBP") return {};
  const std::string_view chunk = bytes.substr(12, 4);
  if (chunk == "VP8 " && bytes.substr(23, 3) == "\x9d\x01\x2a")
    return TClaimedSize{LittleEndian16(bytes, 26) & 0x3FFF, LittleEndian16(bytes, 28) & 0x3FFF};
  if (chunk == "VP8L" && Byte(bytes, 20) == 0x2F) {
    const std::uint32_t bits = LittleEndian32(bytes, 21);
    return TClaimedSize{(bits & 0x3FFF) + 1, (bits >> 14 & 0x3FFF) + 1};
  }
  if (chunk == "VP8X") {
    auto u24 = [&](std::size_t at) { return LittleEndian16(bytes, at) | Byte(bytes, at + 2) << 16; };
    return TClaimedSize{u24(24) + 1LL, u24(27) + 1LL};
  }
  return {};
}

std::optional<TClaimedSize> QoiSize(std::string_view bytes) {
  if (bytes.size() < 14 || bytes.substr(0, 4) != "qoif") return {};
  return TClaimedSize{BigEndian32(bytes, 4), BigEndian32(bytes, 8)};
}

// The window's corners, inclusive.
std::optional<TClaimedSize> PcxSize(std::string_view bytes) {
  if (bytes.size() < 128 || Byte(bytes, 0) != 0x0A) return {};
  const long long width = static_cast<long long>(LittleEndian16(bytes, 8)) - LittleEndian16(bytes, 4) + 1;
  const long long height = static_cast<long long>(LittleEndian16(bytes, 10)) - LittleEndian16(bytes, 6) + 1;
  if (width <= 0 || height <= 0) return {};
  return TClaimedSize{width, height};
}

// "P1" to "P6", then width and height in decimal, with blanks and "#" comments between.
std::optional<TClaimedSize> PnmSize(std::string_view bytes) {
  if (bytes.size() < 3 || bytes[0] != 'P' || bytes[1] < '1' || bytes[1] > '6') return {};
  std::size_t at = 2;
  auto number = [&]() -> std::optional<long long> {
    while (at < bytes.size()) {
      if (bytes[at] == '#')
        while (at < bytes.size() && bytes[at] != '\n') ++at;
      else if (bytes[at] == ' ' || (bytes[at] >= '\t' && bytes[at] <= '\r'))
        ++at;
      else
        break;
    }
    long long value = 0;
    const std::size_t start = at;
    for (; at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' && value < (1LL << 40); ++at)
      value = value * 10 + (bytes[at] - '0');
    if (at == start) return {};
    return value;
  };
  const std::optional<long long> width = number(), height = number();
  if (!width || !height) return {};
  return TClaimedSize{*width, *height};
}

// Every picture of the directory: an embedded PNG by its header, else the bitmap header's width
// and height (the height counts the mask as well, so half of it is the picture).
std::optional<TClaimedSize> IcoSize(std::string_view bytes) {
  if (bytes.size() < 6 || LittleEndian16(bytes, 0) != 0) return {};
  const unsigned count = LittleEndian16(bytes, 4);
  std::optional<TClaimedSize> size;
  for (unsigned i = 0; i < count && 6 + (i + 1) * 16 <= bytes.size(); ++i) {
    const std::size_t offset = LittleEndian32(bytes, 6 + i * 16 + 12);
    if (offset >= bytes.size()) continue;
    const std::string_view picture = bytes.substr(offset);
    if (std::optional<TClaimedSize> png = PngSize(picture)) {
      size = Larger(size, png);
    } else if (picture.size() >= 12) {
      const auto width = static_cast<std::int32_t>(LittleEndian32(picture, 4));
      const auto height = static_cast<std::int32_t>(LittleEndian32(picture, 8));
      size = Larger(
          size, TClaimedSize{std::abs(static_cast<long long>(width)), std::abs(static_cast<long long>(height)) / 2});
    }
  }
  return size;
}

// The bitmap header chunk ("BMHD") of an IFF picture: width and height first. The decoder takes
// the last of several, found by its own walk of the chunks, so every place where one could begin
// counts and the largest claim is the picture's.
std::optional<TClaimedSize> LbmSize(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "FORM") return {};
  std::optional<TClaimedSize> size;
  for (std::size_t at = bytes.find("BMHD", 12); at != std::string_view::npos; at = bytes.find("BMHD", at + 1)) {
    if (at + 12 > bytes.size()) return {};
    size = Larger(size, TClaimedSize{BigEndian16(bytes, at + 8), BigEndian16(bytes, at + 10)});
  }
  return size;
}

// "gimp xcf " and a version ending in a zero byte, then the canvas width and height.
std::optional<TClaimedSize> XcfSize(std::string_view bytes) {
  if (bytes.size() < 22 || bytes.substr(0, 9) != "gimp xcf ") return {};
  const std::size_t end = bytes.find('\0', 9);
  if (end == std::string_view::npos || end + 9 > bytes.size()) return {};
  return TClaimedSize{BigEndian32(bytes, end + 1), BigEndian32(bytes, end + 5)};
}

// A decimal integer as the C library's scanner reads one: blanks, a sign, digits. Nothing when
// there are no digits or the value does not fit an int.
std::optional<long long> DecimalInt(std::string_view text, std::size_t& at) {
  while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  const std::size_t start = at;
  long long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    if (value > INT32_MAX) return {};
  }
  if (at == start) return {};
  return negative ? -value : value;
}

// "/* XPM */", then the first quoted string: width, height, colours and characters per pixel.
// The colour table and the pixel rows must fit in the file, as they are read from it.
std::optional<TClaimedSize> XpmSize(std::string_view bytes) {
  if (bytes.substr(0, 9) != "/* XPM */") return {};
  const std::size_t open = bytes.find('"');
  if (open == std::string_view::npos) return {};
  const std::size_t close = bytes.find('"', open + 1);
  if (close == std::string_view::npos) return {};
  const std::string_view values = bytes.substr(open + 1, close - open - 1);
  std::size_t at = 0;
  const auto width = DecimalInt(values, at), height = DecimalInt(values, at);
  const auto colours = DecimalInt(values, at), perPixel = DecimalInt(values, at);
  if (!width || !height || !colours || !perPixel || *width <= 0 || *height <= 0 || *colours <= 0 || *perPixel <= 0)
    return {};
  if (*colours * *perPixel > static_cast<long long>(bytes.size()) || *perPixel > static_cast<long long>(bytes.size()))
    return {};
  return TClaimedSize{*width, *height};
}

// "P7 332", comment lines up to "#END_OF_COMMENTS", then a line with width and height.
std::optional<TClaimedSize> XvSize(std::string_view bytes) {
  std::size_t at = 0;
  // The next line without its carriage returns; lines of 1024 characters or more are refused.
  auto line = [&]() -> std::optional<std::string> {
    std::string text;
    for (; at < bytes.size(); ++at) {
      if (bytes[at] == '\r') continue;
      if (bytes[at] == '\n') {
        ++at;
        return text;
      }
      if (text.size() >= 1024) return {};
      text += bytes[at];
    }
    return {};
  };
  const auto first = line();
  if (!first || first->substr(0, 6) != "P7 332") return {};
  for (auto next = line(); next; next = line()) {
    if (next->substr(0, 9) == "#BUILTIN:") return {};
    if (next->substr(0, 16) != "#END_OF_COMMENTS") continue;
    const auto sizes = line();
    if (!sizes) return {};
    std::size_t in = 0;
    const auto width = DecimalInt(*sizes, in), height = DecimalInt(*sizes, in);
    if (!width || !height || *width < 0 || *height < 0) return {};
    return TClaimedSize{*width, *height};
  }
  return {};
}

// The value of attribute name in tag (the text between "<svg" and ">"), or empty.
std::string_view Attribute(std::string_view tag, std::string_view name) {
  for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    const bool starts = at > 0 && (tag[at - 1] == ' ' || (tag[at - 1] >= '\t' && tag[at - 1] <= '\r'));
    std::size_t after = at + name.size();
    while (after < tag.size() && tag[after] == ' ') ++after;
    if (!starts || after + 1 >= tag.size() || tag[after] != '=') continue;
    ++after;
    while (after < tag.size() && tag[after] == ' ') ++after;
    if (after >= tag.size() || (tag[after] != '"' && tag[after] != '\'')) continue;
    const std::size_t end = tag.find(tag[after], after + 1);
    if (end == std::string_view::npos) return {};
    return tag.substr(after + 1, end - after - 1);
  }
  return {};
}

// A claim beyond every limit: what a length too large for a double, or any larger one, counts as.
constexpr double kBeyondAnyLimit = 1e12;

// A length in pixels at 96 per inch, up to kBeyondAnyLimit. Nothing for a relative one (percent,
// em, ex), one that is not a number, or none at all: the view box then tells the size. A
// negative length gives -1.
std::optional<double> PixelLength(std::string_view text) {
  // Numbers as drawings write them: a sign, digits and a point; no "inf" or "nan".
  const std::size_t first = text.find_first_not_of(" \t\n\r+-");
  if (first == std::string_view::npos || (text[first] != '.' && (text[first] < '0' || text[first] > '9'))) return {};
  const std::string copy(text);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (end == copy.c_str() || std::isnan(value)) return {};
  std::string_view unit = std::string_view(copy).substr(static_cast<std::size_t>(end - copy.c_str()));
  while (!unit.empty() && unit.back() == ' ') unit.remove_suffix(1);
  static const std::pair<std::string_view, double> kUnits[] = {
      {"", 1}, {"px", 1}, {"pt", 96.0 / 72}, {"pc", 16}, {"mm", 96 / 25.4}, {"cm", 96 / 2.54}, {"in", 96}};
  for (const auto& [name, factor] : kUnits) {
    if (unit != name) continue;
    if (value < 0) return -1;
    return std::min(value * factor, kBeyondAnyLimit);
  }
  return {};
}

// The size one svg element claims (its tag is the text between "<svg" and ">"): its width and
// height, its view box's where they are relative or missing. Nothing when it claims none; -1
// sides when it claims a negative one.
std::optional<TClaimedSize> SvgElementSize(std::string_view tag) {
  std::optional<double> width = PixelLength(Attribute(tag, "width"));
  std::optional<double> height = PixelLength(Attribute(tag, "height"));
  if (!width || !height) {
    double box[4] = {};
    std::string viewBox(Attribute(tag, "viewBox"));
    for (char& c : viewBox)
      if (c == ',') c = ' ';
    if (std::sscanf(viewBox.c_str(), "%lf %lf %lf %lf", &box[0], &box[1], &box[2], &box[3]) == 4 &&
        std::isfinite(box[2]) && std::isfinite(box[3])) {
      if (!width) width = box[2] < 0 ? -1 : std::min(box[2], kBeyondAnyLimit);
      if (!height) height = box[3] < 0 ? -1 : std::min(box[3], kBeyondAnyLimit);
    }
  }
  if (!width || !height) return {};
  if (*width < 0 || *height < 0) return TClaimedSize{-1, -1};
  return TClaimedSize{static_cast<long long>(*width), static_cast<long long>(*height)};
}

// The size the drawing claims: the largest claim of its svg elements, the outermost and any
// nested one (the rasteriser takes the size of each it meets). The outermost must claim a size;
// a negative or empty side anywhere, or an element without its end, claims nothing.
std::optional<TClaimedSize> SvgSize(std::string_view bytes) {
  std::optional<TClaimedSize> size;
  bool outermost = true;
  for (std::size_t start = bytes.find("<svg"), end = 0; start != std::string_view::npos;
       start = bytes.find("<svg", end)) {
    end = bytes.find('>', start);
    if (end == std::string_view::npos) return {};
    const std::optional<TClaimedSize> claim = SvgElementSize(bytes.substr(start + 4, end - start - 4));
    if (outermost && !claim) return {};
    outermost = false;
    if (!claim) continue;
    if (claim->Width < 1 || claim->Height < 1) return {};
    size = Larger(size, claim);
  }
  return size;
}

bool StartsWith(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

// The bytes at [at, at + count), fewer where the input ends first.
std::string_view Part(std::string_view bytes, std::size_t at, std::size_t count) {
  return at <= bytes.size() ? bytes.substr(at, count) : std::string_view();
}

bool IsIcon(std::string_view bytes, unsigned type) {
  return bytes.size() >= 6 && LittleEndian16(bytes, 0) == 0 && LittleEndian16(bytes, 2) == type &&
         LittleEndian16(bytes, 4) != 0;
}

bool IsPnm(std::string_view bytes) {
  return bytes.size() >= 3 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '6' &&
         (bytes[2] == ' ' || (bytes[2] >= '\t' && bytes[2] <= '\r'));
}

}  // namespace

std::optional<std::string_view> PictureKind(std::string_view bytes) {
  // In the order the decoding library tries the kinds, for a file that would pass for two.
  if (IsIcon(bytes, 2)) return "CUR";
  if (IsIcon(bytes, 1)) return "ICO";
  if (StartsWith(bytes, "BM")) return "BMP";
  if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) return "GIF";
  if (StartsWith(bytes, "\xFF\xD8")) return "JPG";
  if (StartsWith(bytes, "FORM") && (Part(bytes, 8, 4) == "ILBM" || Part(bytes, 8, 4) == "PBM ")) return "LBM";
  if (bytes.size() >= 128 && Byte(bytes, 0) == 0x0A && Byte(bytes, 1) == 5 && Byte(bytes, 2) <= 1) return "PCX";
  if (StartsWith(bytes, "\x89PNG")) return "PNG";
  if (IsPnm(bytes)) return "PNM";
  if (bytes.substr(0, 4096).find("<svg") != std::string_view::npos) return "SVG";
  if (StartsWith(bytes, std::string_view("II*\0", 4)) || StartsWith(bytes, std::string_view("MM\0*", 4))) return "TIF";
  if (StartsWith(bytes, "gimp xcf ")) return "XCF";
  if (StartsWith(bytes, "/* XPM */")) return "XPM";
  if (StartsWith(bytes, "P7 332")) return "XV";
  if (StartsWith(bytes, "RIFF") && Part(bytes, 8, 4) == "WEBP") return "WEBP";
  if (StartsWith(bytes, "qoif")) return "QOI";
  return {};
}

std::optional<TClaimedSize> ClaimedSize(std::string_view bytes, std::string_view type) {
  if (type == "PNG") return PngSize(bytes);
  if (type == "GIF") return GifSize(bytes);
  if (type == "JPG") return JpegSize(bytes);
  if (type == "TGA") return TgaSize(bytes);
  if (type == "TIF") return TiffSize(bytes);
  if (type == "WEBP") return WebpSize(bytes);
  if (type == "QOI") return QoiSize(bytes);
  if (type == "PCX") return PcxSize(bytes);
  if (type == "PNM") return PnmSize(bytes);
  if (type == "ICO" || type == "CUR") return IcoSize(bytes);
  if (type == "LBM") return LbmSize(bytes);
  if (type == "XCF") return XcfSize(bytes);
  if (type == "SVG") return SvgSize(bytes);
  if (type == "XPM") return XpmSize(bytes);
  if (type == "XV") return XvSize(bytes);
  return {};
}

bool WithinLimits(const TClaimedSize& size, unsigned long long maxPixels) {
  return size.Width <= kMaxBmpDimension && size.Height <= kMaxBmpDimension &&
         static_cast<unsigned long long>(size.Width) * static_cast<unsigned long long>(size.Height) <= maxPixels;
}

TClaimedSize FittedWithinLimits(const TClaimedSize& size, unsigned long long maxPixels) {
  if (WithinLimits(size, maxPixels) || size.Width <= 0 || size.Height <= 0) return size;
  const double width = static_cast<double>(size.Width), height = static_cast<double>(size.Height);
  const double scale = std::min({kMaxBmpDimension / width, kMaxBmpDimension / height,
                                 std::sqrt(static_cast<double>(maxPixels) / (width * height))});
  return {std::max(1LL, static_cast<long long>(width * scale)), std::max(1LL, static_cast<long long>(height * scale))};
}

void CheckClaimedSize(std::string_view bytes, std::string_view type, unsigned long long maxPixels) {
  const std::optional<TClaimedSize> size = ClaimedSize(bytes, type);
  if (!size) throw EGraphicError("picture size unreadable");
  if (!WithinLimits(*size, maxPixels))
    throw EGraphicError("picture too large: " + std::to_string(size->Width) + " x " + std::to_string(size->Height));
}
