// Developer tool: writes every embedded resource as a PNG file into a folder, rendered as the
// program sees it (SVG through SDL2_image at its own size, cursor art and tiles pixel by pixel),
// so that tools/resource-sheet.sh can put them on one contact sheet for review.
//
//   td_resource_sheet OUTPUT_FOLDER
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <memory>
#include <string>

#include "resources/CursorArt.h"
#include "resources/Resources.h"
#include "resources/TileArt.h"

namespace {

using TSurface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

TSurface NewSurface(int width, int height) {
  return TSurface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
}

void Put(SDL_Surface* surface, int x, int y, Uint32 argb) {
  static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] = argb;
}

// Cursors on a mid-grey ground, so that both the black lines and the white rims show.
TSurface RenderCursor(const TResource& resource) {
  const TCursorArt art = ParseCursorArt(resource.Data);
  TSurface surface = NewSurface(CursorArtSize, CursorArtSize);
  for (int y = 0; y < CursorArtSize; ++y)
    for (int x = 0; x < CursorArtSize; ++x) {
      const Uint32 colour[] = {0xFF8080A0u, 0xFF000000u, 0xFFFFFFFFu};
      Put(surface.get(), x, y, colour[art.At(x, y)]);
    }
  Put(surface.get(), art.HotX, art.HotY, 0xFFFF0000u);  // the hot spot in red
  return surface;
}

TSurface RenderTile(const TResource& resource) {
  const TTileArt tile = ParseTileArt(resource.Data);
  TSurface surface = NewSurface(tile.Width, tile.Height);
  for (int y = 0; y < tile.Height; ++y)
    for (int x = 0; x < tile.Width; ++x) {
      const TTileColor c = tile.ColorAt(x, y);  // 0x00BBGGRR
      Put(surface.get(), x, y, 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF));
    }
  return surface;
}

TSurface RenderSvg(const TResource& resource) {
  SDL_RWops* rw = SDL_RWFromConstMem(resource.Data.data(), static_cast<int>(resource.Data.size()));
  return TSurface(IMG_LoadSVG_RW(rw), SDL_FreeSurface);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: td_resource_sheet OUTPUT_FOLDER\n");
    return 2;
  }
  int failures = 0;
  for (const TResource& resource : AllResources()) {
    const std::string name(resource.Name);
    TSurface surface(nullptr, SDL_FreeSurface);
    try {
      if (resource.Extension == "cur.txt")
        surface = RenderCursor(resource);
      else if (resource.Extension == "tile.txt")
        surface = RenderTile(resource);
      else if (resource.Extension == "svg")
        surface = RenderSvg(resource);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), error.what());
    }
    if (!surface) {
      std::fprintf(stderr, "%s: not rendered\n", name.c_str());
      ++failures;
      continue;
    }
    const std::string path = std::string(argv[1]) + "/" + name + ".png";
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
