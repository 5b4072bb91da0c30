#pragma once
// Breaking DrawText's text into lines: explicit line breaks, word wrapping at spaces, tab stops and
// the '&' prefix that marks a character to underline. Widths come from a measuring function, so
// the layout knows nothing of fonts.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using TTextMeasure = std::function<int(std::string_view)>;

struct TTextLine {
  std::string Text;                 // what is shown: prefix characters removed
  std::vector<std::size_t> Marked;  // byte offsets in Text of the characters to underline
  int Width = 0;                    // pixels, tabs expanded
  friend bool operator==(const TTextLine&, const TTextLine&) = default;
};

// The width of one line; with tabWidth > 0 each tab moves to the next multiple of tabWidth from
// the line's start, otherwise tabs count as the measuring function says.
int TextLineWidth(std::string_view text, int tabWidth, const TTextMeasure& measure);

// Lays text out with DrawText's format flags (DT_SINGLELINE, DT_WORDBREAK, DT_EXPANDTABS,
// DT_NOPREFIX; the others do not change the lines). maxWidth is the width word wrapping fits
// lines into; tabWidth the distance of tab stops. An empty text has no lines.
std::vector<TTextLine> LayoutText(std::string_view text, unsigned format, int maxWidth, int tabWidth,
                                  const TTextMeasure& measure);
