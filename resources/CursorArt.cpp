/*
 * Parses a cursor drawn as text: a header line with the hot spot, then 32 rows of 32 characters.
 * ParseCursorArt hands one line reader first to ReadHeader and then to ReadRows, so the order of
 * the calls is the order of the text. The first error ends parsing with an ECursorArtError that
 * names the line.
 */
#include "resources/CursorArt.h"

#include <charconv>
#include <string>

#include "resources/TextLines.h"

namespace {

// Marked noreturn because PixelOf has no return after its default case.
[[noreturn]] void Fail(int line, const std::string& what) {
  throw ECursorArtError("cursor art, line " + std::to_string(line) + ": " + what);
}

// Reads one decimal number of the header, skipping the blanks before it.
int ReadCoordinate(std::string_view& rest, int line, const char* which) {
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  int value = 0;
  // A minus sign is accepted here, so "-1" is reported as outside the cursor and not as a missing
  // number.
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (error != std::errc() || end == rest.data()) Fail(line, std::string("expected the hot spot's ") + which);
  if (value < 0 || value >= CursorArtSize)
    Fail(line, std::string("hot spot ") + which + " " + std::to_string(value) + " lies outside the cursor");
  // Drops the digits just read, so the next call starts behind them.
  rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
  return value;
}

void ReadHeader(TTextLines& lines, TCursorArt& art) {
  std::string_view line;
  if (!lines.Next(line)) Fail(1, "empty text");
  constexpr std::string_view keyword = "hotspot ";
  if (!line.starts_with(keyword)) Fail(lines.Number(), "expected \"hotspot X Y\"");
  line.remove_prefix(keyword.size());
  art.HotX = ReadCoordinate(line, lines.Number(), "x");
  art.HotY = ReadCoordinate(line, lines.Number(), "y");
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  if (!line.empty()) Fail(lines.Number(), "unexpected text after the hot spot");
}

std::uint8_t PixelOf(char c, int line, int column) {
  switch (c) {
    case '.': return cpTransparent;
    case 'X': return cpBlack;
    case 'o': return cpWhite;
    default:
      Fail(line, "column " + std::to_string(column + 1) + ": '" + std::string(1, c) + "' is not one of '.', 'X', 'o'");
  }
}

void ReadRows(TTextLines& lines, TCursorArt& art) {
  std::string_view line;
  for (int y = 0; y < CursorArtSize; ++y) {
    // The missing row would be on the line after the last one read.
    if (!lines.Next(line)) Fail(lines.Number() + 1, "expected 32 picture rows, found " + std::to_string(y));
    if (line.size() != CursorArtSize)
      Fail(lines.Number(), "a picture row holds 32 characters, this one " + std::to_string(line.size()));
    // Pixels are stored row by row: row 2, column 5 goes to index 2 * 32 + 5 = 69.
    for (int x = 0; x < CursorArtSize; ++x)
      art.Pixels[static_cast<std::size_t>(y) * CursorArtSize + x] = PixelOf(line[x], lines.Number(), x);
  }
  // Empty lines may follow the picture; anything else is an error.
  while (lines.Next(line))
    if (!line.empty()) Fail(lines.Number(), "text after the 32 picture rows");
}

}  // namespace

TCursorArt ParseCursorArt(std::string_view text) {
  TCursorArt art;
  TTextLines lines(text);
  ReadHeader(lines, art);
  ReadRows(lines, art);
  return art;
}
