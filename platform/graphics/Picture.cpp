// Picture kinds by extension. This is the one place of the graphics layer that uses the image
// decoding library; its surfaces are converted to 0xAARRGGBB and copied into a TBitmap. JPEG and
// PNG files have decoders of their own (PictureJpeg, PicturePng), which keep to a decode's limits.
#include "platform/graphics/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/DrawingContent.h"
#include "platform/graphics/GraphicError.h"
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

struct TSurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using TSurface = std::unique_ptr<SDL_Surface, TSurfaceFree>;

// Pictures are decoded on several threads at once. The window library shares one description of
// each RGB pixel format among all surfaces of that format, counts its users under a lock of its
// own and frees it with the last one, so that a description may be made on one thread and freed
// on another. Each is made once here, before any decoding, and kept for the whole run, exit
// included: a decoding thread left to end by itself (one stuck in a slow file when the program
// closes) may still use them while the program's statics are destroyed. The decoders' one-time
// set-up happens here too.
void PreparePictureLibrary() {
  static std::once_flag once;
  std::call_once(once, [] {
    static constexpr Uint32 kFormats[] = {
        SDL_PIXELFORMAT_RGB332,   SDL_PIXELFORMAT_XRGB4444,    SDL_PIXELFORMAT_XBGR4444, SDL_PIXELFORMAT_XRGB1555,
        SDL_PIXELFORMAT_XBGR1555, SDL_PIXELFORMAT_ARGB4444,    SDL_PIXELFORMAT_RGBA4444, SDL_PIXELFORMAT_ABGR4444,
        SDL_PIXELFORMAT_BGRA4444, SDL_PIXELFORMAT_ARGB1555,    SDL_PIXELFORMAT_RGBA5551, SDL_PIXELFORMAT_ABGR1555,
        SDL_PIXELFORMAT_BGRA5551, SDL_PIXELFORMAT_RGB565,      SDL_PIXELFORMAT_BGR565,   SDL_PIXELFORMAT_RGB24,
        SDL_PIXELFORMAT_BGR24,    SDL_PIXELFORMAT_XRGB8888,    SDL_PIXELFORMAT_RGBX8888, SDL_PIXELFORMAT_XBGR8888,
        SDL_PIXELFORMAT_BGRX8888, SDL_PIXELFORMAT_ARGB8888,    SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_ABGR8888,
        SDL_PIXELFORMAT_BGRA8888, SDL_PIXELFORMAT_ARGB2101010,
    };
    static auto* const kept = new std::vector<SDL_PixelFormat*>;  // never freed, see above
    for (Uint32 format : kFormats)
      if (SDL_PixelFormat* description = SDL_AllocFormat(format)) kept->push_back(description);
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG | IMG_INIT_TIF | IMG_INIT_WEBP);
  });
}

// The library's decoder of each kind, called by name: the library would otherwise choose a
// decoder by the content itself, possibly of a kind whose header was not checked.
struct TDecoder {
  std::string_view Type;
  SDL_Surface* (*Load)(SDL_RWops*);
};

// GIMP's XCF files are known but not decoded: the library's reader takes memory by the layers
// and tiles a file describes, gigabytes for a few bytes whatever size the canvas claims, and no
// budget can stop it. Such a file is skipped like any unreadable picture.
constexpr TDecoder kDecoders[] = {
    {"PNG", IMG_LoadPNG_RW}, {"GIF", IMG_LoadGIF_RW}, {"JPG", IMG_LoadJPG_RW}, {"ICO", IMG_LoadICO_RW},
    {"CUR", IMG_LoadCUR_RW}, {"TGA", IMG_LoadTGA_RW}, {"TIF", IMG_LoadTIF_RW}, {"WEBP", IMG_LoadWEBP_RW},
    {"PCX", IMG_LoadPCX_RW}, {"XPM", IMG_LoadXPM_RW}, {"LBM", IMG_LoadLBM_RW}, {"PNM", IMG_LoadPNM_RW},
    {"QOI", IMG_LoadQOI_RW}, {"XV", IMG_LoadXV_RW},
};

// Decodes bytes of the type; drawings (SVG) are rasterised at exactly width x height.
TSurface DecodeSurface(std::string_view bytes, std::string_view type, int width, int height) {
  PreparePictureLibrary();
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!source) throw EGraphicError(std::string("cannot read picture: ") + SDL_GetError());
  TSurface surface;
  if (type == "SVG") {
    surface.reset(IMG_LoadSizedSVG_RW(source, width, height));
  } else {
    for (const TDecoder& decoder : kDecoders)
      if (decoder.Type == type) surface.reset(decoder.Load(source));
  }
  SDL_RWclose(source);
  if (!surface) throw EGraphicError(std::string("cannot decode picture: ") + IMG_GetError());
  return surface;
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

// Copies the surface's pixels as 0xAARRGGBB into bitmap, whose storage is reused when it has the
// size already; colour keys become transparent pixels on the way. The bitmap is only changed
// once the conversion has succeeded.
void ToBitmap(SDL_Surface* decoded, TBitmap& bitmap) {
  const TSurface argb(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) throw EGraphicError(std::string("cannot convert picture: ") + SDL_GetError());
  if (argb->w <= 0 || argb->h <= 0) throw EGraphicError("picture without pixels");
  // A picture of another size goes into a new bitmap, swapped in when it is complete.
  TBitmap fresh;
  TBitmap& out = bitmap.Width() == argb->w && bitmap.Height() == argb->h ? bitmap : fresh;
  if (&out == &fresh) fresh.SetSize(argb->w, argb->h);
  if (SDL_MUSTLOCK(argb.get())) SDL_LockSurface(argb.get());
  TPixel alphaOfAll = 0xFF000000u;
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const TPixel*>(static_cast<const unsigned char*>(argb->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * argb->pitch);
    TPixel* line = out.ScanLine(y);
    std::memcpy(line, row, static_cast<std::size_t>(argb->w) * sizeof(TPixel));
    for (int x = 0; x < argb->w; ++x) alphaOfAll &= line[x];
  }
  if (SDL_MUSTLOCK(argb.get())) SDL_UnlockSurface(argb.get());
  if (&out == &fresh) bitmap.Exchange(fresh);
  bitmap.AlphaChannel = (alphaOfAll & 0xFF000000u) != 0xFF000000u;
  bitmap.PixelFormat = bitmap.AlphaChannel ? pf32bit : pf24bit;
  bitmap.Palette.clear();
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
  ToBitmap(DecodeSurface(bytes, *type, width, height).get(), bitmap);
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
  Load(bytes, extension, width, height, TDecodeLimits{});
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

void EndPictureThread() { SDL_TLSCleanup(); }
