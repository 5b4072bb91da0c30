// Picture kinds by extension, and which decoder reads each: BMP files the program's own reader,
// JPEG and PNG files decoders of their own (PictureJpeg, PicturePng), which keep to a decode's
// limits, and the other kinds the image decoding library (LibraryDecode), in a decoder process
// for pictures from outside (DecoderProcess).
#include "platform/graphics/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/DecoderProcess.h"
#include "platform/graphics/DrawingContent.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/LibraryDecode.h"
#include "platform/graphics/PictureHeader.h"
#include "platform/graphics/PictureJpeg.h"
#include "platform/graphics/PicturePng.h"
#include "platform/system/Files.h"
#include "platform/system/InOutError.h"
#include "platform/system/RegularFile.h"

namespace {

// Extension (lower case, no dot) and the library's name for the kind.
struct TKind {
  const char* Extension;
  const char* Type;
};

constexpr TKind kLibraryKinds[] = {
    {"png", "PNG"}, {"jpg", "JPG"}, {"jpeg", "JPG"}, {"jpe", "JPG"}, {"gif", "GIF"},  {"ico", "ICO"},
    {"cur", "CUR"}, {"svg", "SVG"}, {"tga", "TGA"},  {"tif", "TIF"}, {"tiff", "TIF"}, {"webp", "WEBP"},
    {"pcx", "PCX"}, {"xpm", "XPM"}, {"xcf", "XCF"},  {"lbm", "LBM"}, {"iff", "LBM"},  {"pnm", "PNM"},
    {"ppm", "PNM"}, {"pgm", "PNM"}, {"pbm", "PNM"},  {"qoi", "QOI"}, {"xv", "XV"},
};

std::string Normalised(std::string_view extension) {
  if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  std::string lower(extension);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

const char* LibraryType(const std::string& extension) {
  for (const TKind& kind : kLibraryKinds)
    if (extension == kind.Extension) return kind.Type;
  return nullptr;
}

// The file whole, when it is a regular file of a sane size: BMP files up to what the largest
// picture needs, others up to kMaxPictureFileSize, refused before they are read.
TFileContent ReadFile(const std::string& path) {
  try {
    const TRegularFile file(path);
    unsigned char start[2] = {};
    const std::size_t got = file.Read(start, sizeof start);
    const bool bmp = got == 2 && start[0] == 'B' && start[1] == 'M';
    return ReadRest(file, {start, got}, bmp ? MaxBmpFileSize(kMaxPicturePixels) : kMaxPictureFileSize);
  } catch (const EInOutError& error) {
    throw EGraphicError(error.what());
  }
}

// The size a drawing is rasterised at: the one asked for, a missing side following the
// drawing's own proportions, or its own size; within the limits either way, so that the
// rasteriser never chooses a size by itself.
TClaimedSize DrawingSize(std::string_view bytes, int width, int height) {
  const std::optional<TClaimedSize> own = ClaimedSize(bytes, "SVG");
  if (width > 0 && height > 0) return FittedWithinLimits({width, height}, kMaxPicturePixels);
  if (!own || own->Width <= 0 || own->Height <= 0) throw EGraphicError("drawing without a size");
  TClaimedSize size = *own;
  if (width > 0) size = {width, std::max(1LL, std::llround(static_cast<double>(width) * own->Height / own->Width))};
  if (height > 0) size = {std::max(1LL, std::llround(static_cast<double>(height) * own->Width / own->Height)), height};
  return FittedWithinLimits(size, kMaxPicturePixels);
}

// Pixels a picture decoded whole by the image decoding library may have within the limits'
// memory: the decoder's surface, its conversion and the bitmap each hold all of them.
unsigned long long LibraryPixelBudget(const TDecodeLimits& limits) {
  return std::min<unsigned long long>(kMaxPicturePixels, limits.MaxBytes / (3 * sizeof(TPixel)));
}

// The size a drawing is rasterised at: fitted into the limits' box when there is one, else as
// asked (width x height, either 0 to keep its proportions) or its own size.
TClaimedSize RasterSize(std::string_view bytes, int width, int height, const TDecodeLimits& limits) {
  if (!limits.Fits()) return DrawingSize(bytes, width, height);
  const std::optional<TClaimedSize> own = ClaimedSize(bytes, "SVG");
  if (!own || own->Width <= 0 || own->Height <= 0) throw EGraphicError("drawing without a size");
  const double scale = std::min(static_cast<double>(limits.FitWidth) / static_cast<double>(own->Width),
                                static_cast<double>(limits.FitHeight) / static_cast<double>(own->Height));
  return {std::max(1LL, std::llround(static_cast<double>(own->Width) * scale)),
          std::max(1LL, std::llround(static_cast<double>(own->Height) * scale))};
}

// The library's reader of the type, in the limits' place.
void DecodeLibraryKind(std::string_view bytes, std::string_view type, int width, int height,
                       const TDecodeLimits& limits, TBitmap& bitmap) {
  if (!IsLibraryType(type)) throw EGraphicError("pictures of this kind are not read: " + std::string(type));
  if (limits.Place == TDecodeLimits::TPlace::ThisProcess) {
    DecodeWithLibrary(bytes, type, width, height, bitmap);
    return;
  }
  TDecoderProcesses* decoders = PictureDecoders();
  if (!decoders) throw EGraphicError("cannot decode picture: this program has no picture decoder");
  decoders->Decode(bytes, type, width, height, limits, bitmap);
}

// Decodes bytes into bitmap, by the kind their content shows; the extension (normalised) only
// tells TGA files, which show none. Every kind's claimed size is checked before its decoder
// runs: JPEG and PNG files are then read by decoders that keep to the limits as they go; the
// image decoding library reads the others whole, so their claimed pixels must fit the limits'
// memory, and drawings are checked for more content than a picture needs.
void Decode(std::string_view bytes, const std::string& kind, std::string_view extension, int width, int height,
            const TDecodeLimits& limits, TBitmap& bitmap) {
  if (!TPicture::IsKnownExtension(kind)) throw EGraphicError("unknown picture kind: " + std::string(extension));
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) throw EGraphicError("picture file too large");
  if (bytes.empty()) throw EGraphicError("empty picture file");
  std::optional<std::string_view> type = PictureKind(bytes);
  if (!type && LibraryType(kind) && std::strcmp(LibraryType(kind), "TGA") == 0) type = "TGA";
  if (!type) throw EGraphicError("not a picture of a known kind");
  if (*type == "BMP") {
    bitmap.LoadFromMemory(bytes);
    return;
  }
  if (bytes.size() > kMaxPictureFileSize) throw EGraphicError("picture file too large");
  if (*type == "JPG" || *type == "PNG") {
    CheckClaimedSize(bytes, *type, kMaxPicturePixels);
    (*type == "JPG" ? DecodeJpeg : DecodePng)(bytes, limits, bitmap);
    return;
  }
  if (*type == "SVG") {
    // The size a drawing claims is its size, checked as any picture's; it is then drawn at the
    // size asked for, which is all the rasteriser allocates for.
    CheckClaimedSize(bytes, *type, kMaxPicturePixels);
    CheckDrawingContent(bytes);
    const TClaimedSize size = RasterSize(bytes, width, height, limits);
    width = static_cast<int>(size.Width);
    height = static_cast<int>(size.Height);
  } else {
    // Refused before the decoder takes memory for a claimed size, as the BMP reader does.
    CheckClaimedSize(bytes, *type, LibraryPixelBudget(limits));
  }
  DecodeLibraryKind(bytes, *type, width, height, limits, bitmap);
}

}  // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

bool TPicture::IsKnownExtension(std::string_view extension) {
  const std::string kind = Normalised(extension);
  return kind == "bmp" || LibraryType(kind) != nullptr;
}

void TPicture::LoadFromFile(const std::string& path) { LoadFromFile(path, TDecodeLimits{}); }

void TPicture::LoadFromFile(const std::string& path, const TDecodeLimits& limits) {
  const std::string extension = ExtractFileExt(path);
  if (!IsKnownExtension(extension)) throw EGraphicError("unknown picture kind: " + path);
  try {
    const TFileContent content = ReadFile(path);
    LoadFromMemory(std::string_view(reinterpret_cast<const char*>(content.Bytes.get()), content.Size), extension,
                   limits);
  } catch (const EGraphicError& error) {
    throw EGraphicError(path + ": " + error.what());
  }
}

void TPicture::LoadFromMemory(std::string_view bytes, std::string_view extension, int width, int height) {
  TDecodeLimits limits;
  limits.Place = TDecodeLimits::TPlace::ThisProcess;
  Load(bytes, extension, width, height, limits);
}

void TPicture::LoadFromMemory(std::string_view bytes, std::string_view extension, const TDecodeLimits& limits) {
  Load(bytes, extension, 0, 0, limits);
}

void TPicture::Load(std::string_view bytes, std::string_view extension, int width, int height,
                    const TDecodeLimits& limits) {
  const std::string kind = Normalised(extension);
  // The held bitmap takes the new picture, reusing its pixel storage when the size agrees (a run
  // of same-sized pictures then costs no fresh memory); it is unchanged when loading fails.
  if (FBitmap) {
    Decode(bytes, kind, extension, width, height, limits, *FBitmap);
    return;
  }
  auto bitmap = std::make_unique<TBitmap>();
  Decode(bytes, kind, extension, width, height, limits, *bitmap);
  FBitmap = std::move(bitmap);
}
