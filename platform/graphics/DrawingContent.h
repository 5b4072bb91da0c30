#pragma once
// How much a vector drawing (SVG) holds, checked before it is parsed: the parser keeps every
// element and every number of the drawing's paths in memory, and the rasteriser goes over each
// element, so a file of a few megabytes of path data or nested groups would take hundreds of
// megabytes and seconds of drawing whatever size it is drawn at. Clip art needs far less.
#include <string_view>

// Elements (tags opened) and numbers a drawing may hold.
inline constexpr long long kMaxDrawingElements = 20000;
inline constexpr long long kMaxDrawingNumbers = 1000000;

struct TDrawingContent {
  long long Elements = 0;
  long long Numbers = 0;  // runs of digits, which is at least the numbers of the drawing
};

TDrawingContent CountDrawingContent(std::string_view bytes);

// Raises EGraphicError for a drawing holding more elements or numbers than the limits above.
void CheckDrawingContent(std::string_view bytes);
