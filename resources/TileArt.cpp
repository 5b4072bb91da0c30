/*
 * Parses tile art in one forward pass: the header fixes size and depth, the colour lines fill the
 * palette and a key table, and the pixel rows are translated through that table into palette
 * indices. The three readers share one TTextLines cursor, so they must run in that order, each
 * starting where the last one stopped. Malformed input leaves through Fail as an exception, so the
 * caller never gets a half-filled tile.
 */
#include "resources/TileArt.h"

#include <array>
#include <charconv>
#include <string>

#include "resources/TextLines.h"

namespace {

[[noreturn]] void Fail(int line, const std::string& what) {
  throw ETileArtError("tile art, line " + std::to_string(line) + ": " + what);
}

void SkipBlanks(std::string_view& rest) {
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
}

// Consumes the number from the front of rest, so successive calls walk along the line. A value too
// large for int is an error here, but "-3" is read as a number and left to the range check in
// ReadHeader.
int ReadNumber(std::string_view& rest, int line, const char* what) {
  SkipBlanks(rest);
  int value = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (error != std::errc() || end == rest.data()) Fail(line, std::string("expected the ") + what);
  rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
  return value;
}

void ExpectLineEnd(std::string_view rest, int line) {
  SkipBlanks(rest);
  if (!rest.empty()) Fail(line, "unexpected \"" + std::string(rest) + "\"");
}

// The next line that is not a comment.
bool NextContent(TTextLines& lines, std::string_view& line) {
  while (lines.Next(line))
    if (!line.starts_with('#')) return true;
  return false;
}

void ReadHeader(TTextLines& lines, TTileArt& tile) {
  std::string_view line;
  if (!NextContent(lines, line) || !line.starts_with("tile "))
    Fail(lines.Number(), "expected \"tile WIDTH HEIGHT BITS\"");
  line.remove_prefix(5);
  tile.Width = ReadNumber(line, lines.Number(), "width");
  tile.Height = ReadNumber(line, lines.Number(), "height");
  tile.BitsPerPixel = ReadNumber(line, lines.Number(), "bits per pixel");
  ExpectLineEnd(line, lines.Number());
  if (tile.Width < 1 || tile.Height < 1 || tile.Width > TileArtMaxSide || tile.Height > TileArtMaxSide)
    Fail(lines.Number(), "a tile is 1 to " + std::to_string(TileArtMaxSide) + " pixels wide and high");
  if (tile.BitsPerPixel != 4 && tile.BitsPerPixel != 24) Fail(lines.Number(), "bits per pixel are 4 or 24");
}

TTileColor ReadHexColor(std::string_view text, int line) {
  unsigned rgb = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
  // from_chars stops quietly at the first character that is no hex digit, so the end test is what
  // rejects "12G456".
  if (text.size() != 6 || error != std::errc() || end != text.data() + text.size())
    Fail(line, "a colour is six hex digits RRGGBB");
  // Swaps red and blue: "FF8000" is read as 0xFF8000 and becomes 0x0080FF, with red in the low
  // byte.
  return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

constexpr int kNoColour = -1;
using TKeyTable = std::array<int, 128>;

// Reads the colour lines up to "pixels"; returns each key's palette index.
TKeyTable ReadPalette(TTextLines& lines, TTileArt& tile) {
  TKeyTable keys;
  keys.fill(kNoColour);
  // Keys are distinct and only 94 characters qualify, so a 24-bit tile cannot reach its limit of
  // 128 and the message about 16 colours appears for 4-bit tiles alone.
  const std::size_t limit = tile.BitsPerPixel == 4 ? 16 : keys.size();
  std::string_view line;
  while (NextContent(lines, line)) {
    if (line == "pixels") {
      if (tile.Palette.empty()) Fail(lines.Number(), "no colours before the pixels");
      return keys;
    }
    // The columns are fixed: "colour " fills 0 to 6, the key is at 7, a blank at 8 and the digits
    // at 9 to 14, 15 characters in all.
    if (!line.starts_with("colour ") || line.size() != 15 || line[8] != ' ')
      Fail(lines.Number(), "expected \"colour KEY RRGGBB\" or \"pixels\"");
    const unsigned char key = static_cast<unsigned char>(line[7]);
    if (key <= ' ' || key >= 127) Fail(lines.Number(), "a colour key is one printable character");
    if (keys[key] != kNoColour) Fail(lines.Number(), std::string("colour key '") + line[7] + "' given twice");
    if (tile.Palette.size() == limit) Fail(lines.Number(), "a 4-bit tile has at most 16 colours");
    keys[key] = static_cast<int>(tile.Palette.size());
    tile.Palette.push_back(ReadHexColor(line.substr(9), lines.Number()));
  }
  Fail(lines.Number(), "missing \"pixels\"");
}

void ReadPixels(TTextLines& lines, const TKeyTable& keys, TTileArt& tile) {
  tile.Indices.resize(static_cast<std::size_t>(tile.Width) * tile.Height);
  std::string_view line;
  for (int y = 0; y < tile.Height; ++y) {
    // Reads with Next, not NextContent, because '#' is a valid key and a row may begin with it.
    if (!lines.Next(line))
      Fail(lines.Number() + 1, "expected " + std::to_string(tile.Height) + " pixel rows, found " + std::to_string(y));
    if (line.size() != static_cast<std::size_t>(tile.Width))
      Fail(lines.Number(),
           "a pixel row holds " + std::to_string(tile.Width) + " keys, this one " + std::to_string(line.size()));
    for (int x = 0; x < tile.Width; ++x) {
      const unsigned char key = static_cast<unsigned char>(line[x]);
      // Bytes from 128 up lie outside the table, so they are treated as unknown keys.
      const int index = key < keys.size() ? keys[key] : kNoColour;
      if (index == kNoColour)
        Fail(lines.Number(),
             "column " + std::to_string(x + 1) + ": no colour has the key '" + std::string(1, line[x]) + "'");
      tile.Indices[static_cast<std::size_t>(y) * tile.Width + x] = static_cast<std::uint8_t>(index);
    }
  }
  while (lines.Next(line))
    if (!line.empty()) Fail(lines.Number(), "text after the pixel rows");
}

}  // namespace

TTileArt ParseTileArt(std::string_view text) {
  TTileArt tile;
  TTextLines lines(text);
  ReadHeader(lines, tile);
  const TKeyTable keys = ReadPalette(lines, tile);
  ReadPixels(lines, keys, tile);
  return tile;
}
