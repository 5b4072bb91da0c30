/*
 * Counts opening tags and digit runs in one pass over the raw bytes, without parsing, and throws
 * when either count exceeds its limit.
 */
#include "platform/graphics/DrawingContent.h"

#include <string>

#include "platform/graphics/GraphicError.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

TDrawingContent CountDrawingContent(std::string_view bytes) {
  TDrawingContent content;
  char previous = '\0';
  for (const char c : bytes) {
    // Points and exponents split a number: 1.5e3 counts as 3 runs, so the count can be too high
    // but not too low.
    if (IsDigit(c) && !IsDigit(previous)) ++content.Numbers;
    if (previous == '<' && IsLetter(c)) ++content.Elements;
    previous = c;
  }
  return content;
}

void CheckDrawingContent(std::string_view bytes) {
  const TDrawingContent content = CountDrawingContent(bytes);
  if (content.Elements > kMaxDrawingElements)
    throw EGraphicError("drawing of too many elements: " + std::to_string(content.Elements));
  if (content.Numbers > kMaxDrawingNumbers)
    throw EGraphicError("drawing of too many numbers: " + std::to_string(content.Numbers));
}
