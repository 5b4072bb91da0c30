#pragma once
// Cursor art: the text form of the program's 32 x 32 two-colour cursors.
//
//   hotspot X Y
//   32 lines of 32 characters: '.' transparent, 'X' black, 'o' white
//
// Lines may end in "\r\n"; nothing else may follow the 32 picture lines but empty lines.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

inline constexpr int CursorArtSize = 32;

enum TCursorPixel : std::uint8_t { cpTransparent = 0, cpBlack = 1, cpWhite = 2 };

struct TCursorArt {
  int HotX = 0;
  int HotY = 0;
  // Row by row from the top: cpTransparent, cpBlack or cpWhite.
  std::array<std::uint8_t, CursorArtSize * CursorArtSize> Pixels{};

  std::uint8_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * CursorArtSize + x]; }
};

// Malformed cursor art; the message names the line and what is wrong with it.
class ECursorArtError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

TCursorArt ParseCursorArt(std::string_view text);
