// The library's readers, and the conversion of their surfaces to bitmaps: the one place of the
// graphics layer that uses the image decoding library.
#include "platform/graphics/LibraryDecode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/graphics/GraphicError.h"
#include "platform/graphics/Picture.h"

namespace {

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

// Layered XCF drawings are known but not decoded: the library's reader takes memory by the
// layers and tiles a file describes, gigabytes for a few bytes whatever size the canvas claims.
// Such a file is skipped like any unreadable picture.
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

}  // namespace

bool IsLibraryType(std::string_view type) {
  if (type == "SVG") return true;
  for (const TDecoder& decoder : kDecoders)
    if (decoder.Type == type) return true;
  return false;
}

void DecodeWithLibrary(std::string_view bytes, std::string_view type, int width, int height, TBitmap& bitmap) {
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) throw EGraphicError("picture file too large");
  ToBitmap(DecodeSurface(bytes, type, width, height).get(), bitmap);
}

void EndPictureThread() { SDL_TLSCleanup(); }
