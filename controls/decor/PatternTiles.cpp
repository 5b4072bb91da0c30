/*
 * Turns a named text resource into a bitmap by parsing it into a tile, matching the bitmap's
 * format and palette to it, then copying the colours pixel by pixel.
 */
#include "controls/decor/PatternTiles.h"

#include "resources/Resources.h"
#include "resources/TileArt.h"

bool LoadTileResource(std::string_view name, TBitmap& bitmap) {
  const TResource* resource = FindResource(name);
  if (!resource) return false;
  TTileArt tile;
  try {
    // Parsing fills a local tile first, so malformed text fails before bitmap is changed.
    tile = ParseTileArt(resource->Data);
  } catch (const ETileArtError&) {
    return false;
  }
  bitmap.SetSize(0, 0);
  bitmap.SetSize(tile.Width, tile.Height);
  bitmap.AlphaChannel = false;
  if (tile.BitsPerPixel == 4) {
    bitmap.PixelFormat = pf4bit;
    bitmap.Palette.assign(tile.Palette.begin(), tile.Palette.end());
  } else {
    bitmap.PixelFormat = pf24bit;
    bitmap.Palette.clear();
  }
  for (int y = 0; y < tile.Height; ++y) {
    TPixel* row = bitmap.ScanLine(y);
    for (int x = 0; x < tile.Width; ++x) row[x] = PixelFromRGB(tile.ColorAt(x, y));
  }
  return true;
}
