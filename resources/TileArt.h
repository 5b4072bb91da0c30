#pragma once
// Tile art: the text form of the program's pattern tiles.
//
//   tile WIDTH HEIGHT BITS        BITS is 4 (a tile with a colour table of at most 16 colours)
//                                 or 24 (a true-colour tile; its colours are simply listed)
//   # comment lines may stand anywhere before "pixels"
//   colour KEY RRGGBB             one line per colour, in colour-table order; KEY is one
//   ...                           printable character, RRGGBB the colour in hex (red first)
//   pixels
//   HEIGHT lines of WIDTH keys
//
// Lines may end in "\r\n"; only empty lines may follow the pixel rows. The reader knows nothing
// of bitmaps: the caller makes a bitmap of it (a 4-bit tile keeps its colour table, so that
// colours can be substituted exactly).
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

// A colour as the graphics layer holds it: 0x00BBGGRR.
using TTileColor = std::uint32_t;

struct TTileArt {
  int Width = 0;
  int Height = 0;
  int BitsPerPixel = 24;              // 4 or 24
  std::vector<TTileColor> Palette;    // the colours in the order of their "colour" lines
  std::vector<std::uint8_t> Indices;  // Width * Height palette indices, rows top-down

  int IndexAt(int x, int y) const { return Indices[static_cast<std::size_t>(y) * Width + x]; }
  TTileColor ColorAt(int x, int y) const { return Palette[IndexAt(x, y)]; }
};

// Malformed tile art; the message names the line and what is wrong with it.
class ETileArtError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Tiles are at most this many pixels wide and high.
inline constexpr int TileArtMaxSide = 1024;

TTileArt ParseTileArt(std::string_view text);
