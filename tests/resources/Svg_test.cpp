// The vector pictures: every button glyph, menu picture and the splash drawing exists and
// rasterises through SDL2_image at its real size into a picture with visible content.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "resources/Resources.h"

namespace {

struct TSvgCase {
  const char* Name;
  int Width, Height;
};

// Every vector picture the program shows, at the size it is drawn.
const TSvgCase kSvgs[] = {
    {"GLYPH_CLEAR", 40, 40},   {"GLYPH_CLIPS", 40, 40},    {"GLYPH_BMPS", 40, 40},     {"GLYPH_GUM", 40, 40},
    {"GLYPH_PEN", 40, 40},     {"GLYPH_SPRUZ", 40, 40},    {"GLYPH_FILL", 40, 40},     {"GLYPH_LINE", 40, 40},
    {"GLYPH_RECT", 40, 40},    {"GLYPH_RECTFILL", 40, 40}, {"GLYPH_CIRC", 40, 40},     {"GLYPH_CIRCFILL", 40, 40},
    {"GLYPH_UNDO", 40, 40},    {"GLYPH_RAINBOW", 40, 40},  {"GLYPH_MULTIPEN", 40, 40}, {"GLYPH_BEZIER", 40, 40},
    {"GLYPH_WIDTH2", 44, 18},  {"GLYPH_WIDTH5", 44, 22},   {"GLYPH_WIDTH10", 44, 26},  {"GLYPH_WIDTH15", 44, 30},
    {"GLYPH_WIDTH20", 44, 34}, {"GLYPH_WIDTH25", 44, 38},  {"GLYPH_WIDTH40", 44, 42},  {"GLYPH_WIDTH60", 44, 46},
    {"GLYPH_PRIOR", 56, 56},   {"GLYPH_NEXT", 56, 56},     {"MENU_FLOPPY", 68, 54},    {"MENU_STORE", 68, 54},
    {"MENU_NEW", 68, 54},      {"SPLASH", 313, 199},
};

using TSurface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

TSurface Rasterise(std::string_view svg, int width, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  TSurface loaded(IMG_LoadSizedSVG_RW(rw, width, height), SDL_FreeSurface);
  SDL_RWclose(rw);
  if (!loaded) return loaded;
  return TSurface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
}

Uint32 PixelAt(const SDL_Surface& surface, int x, int y) {
  return static_cast<const Uint32*>(surface.pixels)[y * surface.pitch / 4 + x];
}

// Share of the picture that is opaque, and of that the share that is dark (the outlines).
struct TCoverage {
  double Opaque = 0;
  double Dark = 0;
};

TCoverage Measure(const SDL_Surface& surface) {
  int opaque = 0, dark = 0;
  for (int y = 0; y < surface.h; ++y)
    for (int x = 0; x < surface.w; ++x) {
      const Uint32 p = PixelAt(surface, x, y);
      if ((p >> 24) < 128) continue;
      ++opaque;
      if ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF) < 3 * 64) ++dark;
    }
  return {static_cast<double>(opaque) / (surface.w * surface.h), opaque ? static_cast<double>(dark) / opaque : 0};
}

TEST(Svg, EveryPictureRasterisesAtItsSizeWithVisibleContent) {
  for (const TSvgCase& c : kSvgs) {
    SCOPED_TRACE(c.Name);
    const TResource* resource = FindResource(c.Name);
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->Extension, "svg");
    const TSurface surface = Rasterise(resource->Data, c.Width, c.Height);
    ASSERT_TRUE(surface) << IMG_GetError();
    EXPECT_EQ(surface->w, c.Width);
    EXPECT_EQ(surface->h, c.Height);
    const TCoverage coverage = Measure(*surface);
    EXPECT_GT(coverage.Opaque, 0.04);
    // Transparent somewhere: glyphs and the splash let their ground show around them.
    EXPECT_LT(coverage.Opaque, 0.97);
    // The family look: dark outlines around bright colour (the width strokes are all dark).
    EXPECT_GT(coverage.Dark, 0.03);
  }
}

// The natural size written in each file is the size the program draws it at, so that a glyph
// loaded without a size request fits its button.
TEST(Svg, NaturalSizeIsTheButtonSize) {
  for (const TSvgCase& c : kSvgs) {
    SCOPED_TRACE(c.Name);
    const TResource* resource = FindResource(c.Name);
    ASSERT_NE(resource, nullptr);
    SDL_RWops* rw = SDL_RWFromConstMem(resource->Data.data(), static_cast<int>(resource->Data.size()));
    const TSurface surface(IMG_LoadSVG_RW(rw), SDL_FreeSurface);
    SDL_RWclose(rw);
    ASSERT_TRUE(surface) << IMG_GetError();
    EXPECT_EQ(surface->w, c.Width);
    EXPECT_EQ(surface->h, c.Height);
  }
}

// The rasteriser silently drops what it does not know; such a feature would make a picture
// come out incomplete without any error.
TEST(Svg, UsesOnlyWhatTheRasteriserDraws) {
  const std::string_view unsupported[] = {
      "<text",    "<filter", "<mask",   "<clipPath", "<image", "<use",       "<style",
      "<pattern", " class=", " style=", " filter=",  " mask=", " clip-path="};
  for (const TResource& resource : AllResources()) {
    if (resource.Extension != "svg") continue;
    SCOPED_TRACE(std::string(resource.Name));
    for (std::string_view feature : unsupported)
      EXPECT_EQ(resource.Data.find(feature), std::string_view::npos) << feature;
  }
}

// Wider pens show as thicker strokes: the opaque height in the middle column grows.
TEST(Svg, WidthGlyphsGrowWithTheWidth) {
  int previous = 0;
  for (const char* name : {"GLYPH_WIDTH2", "GLYPH_WIDTH5", "GLYPH_WIDTH10", "GLYPH_WIDTH15", "GLYPH_WIDTH20",
                           "GLYPH_WIDTH25", "GLYPH_WIDTH40", "GLYPH_WIDTH60"}) {
    SCOPED_TRACE(name);
    const TResource* resource = FindResource(name);
    ASSERT_NE(resource, nullptr);
    const TSurface surface = Rasterise(resource->Data, 0, 0);
    ASSERT_TRUE(surface);
    int thickness = 0;
    for (int y = 0; y < surface->h; ++y) thickness += (PixelAt(*surface, surface->w / 2, y) >> 24) >= 128;
    EXPECT_GT(thickness, previous);
    previous = thickness;
  }
}

// The two paging buttons point opposite ways: the left one is heavier on its right side.
TEST(Svg, PagingTrianglesPointLeftAndRight) {
  auto weight_right = [](const char* name) {
    const TSurface surface = Rasterise(FindResource(name)->Data, 56, 56);
    int left = 0, right = 0;
    for (int y = 0; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x)
        if ((PixelAt(*surface, x, y) >> 24) >= 128) (x < surface->w / 2 ? left : right)++;
    return right - left;
  };
  ASSERT_NE(FindResource("GLYPH_PRIOR"), nullptr);
  ASSERT_NE(FindResource("GLYPH_NEXT"), nullptr);
  EXPECT_GT(weight_right("GLYPH_PRIOR"), 100);
  EXPECT_LT(weight_right("GLYPH_NEXT"), -100);
}

}  // namespace
