#pragma once
// The program's pattern tiles as bitmaps: the default stipple "PATTERN" of every pattern holder
// and the wood grain "WOOD" that the main and splash windows set as their holders' Pattern.
#include <string_view>

#include "platform/graphics/Bitmap.h"

inline constexpr std::string_view PatternResourceName = "PATTERN";
inline constexpr std::string_view WoodResourceName = "WOOD";

// Fills bitmap with the tile resource of that name. A 4-bit tile becomes a pf4bit bitmap with
// the tile's colour table (so that recolouring it writes exact table colours), a 24-bit tile a
// pf24bit bitmap. Returns false, leaving bitmap untouched, when the program has no such tile
// or its text is malformed.
bool LoadTileResource(std::string_view name, TBitmap& bitmap);

// The default tile of every pattern holder.
inline bool LoadPatternResource(TBitmap& bitmap) { return LoadTileResource(PatternResourceName, bitmap); }
// The wood-grain tile of the main and splash windows.
inline bool LoadWoodResource(TBitmap& bitmap) { return LoadTileResource(WoodResourceName, bitmap); }
