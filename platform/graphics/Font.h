#pragma once
// A font as controls and canvases name it. Height < 0 gives the character height in pixels
// (the usual way a design names a size), Height > 0 the cell height including leading.
#include <string>

#include "platform/graphics/Color.h"

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

struct TFont {
  std::string Name = "Arial";
  int Height = -11;
  TColor Color = clWindowText;
  TFontStyles Style = 0;

  void Assign(const TFont& other) { *this = other; }
  friend bool operator==(const TFont&, const TFont&) = default;
};
