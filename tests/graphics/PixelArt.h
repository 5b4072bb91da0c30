#pragma once
// Tiny bitmaps written and read as text, one character per pixel: '.' white, '#' black,
// 'r' red, 'b' blue, 'g' lime, '?' anything else. Rows are separated by '\n'.
#include <string>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

inline char ArtChar(TColor c) {
  switch (c) {
    case clWhite: return '.';
    case clBlack: return '#';
    case clRed: return 'r';
    case clBlue: return 'b';
    case clLime: return 'g';
    default: return '?';
  }
}

inline TColor ArtColor(char ch) {
  switch (ch) {
    case '#': return clBlack;
    case 'r': return clRed;
    case 'b': return clBlue;
    case 'g': return clLime;
    default: return clWhite;
  }
}

inline std::string Art(const TBitmap& bitmap) {
  std::string s;
  for (int y = 0; y < bitmap.Height(); ++y) {
    if (y) s += '\n';
    for (int x = 0; x < bitmap.Width(); ++x) s += ArtChar(ColorFromPixel(bitmap.ScanLine(y)[x]));
  }
  return s;
}

// A bitmap drawn from text rows of equal length.
inline void FromArt(TBitmap& bitmap, const std::string& art) {
  const int width = static_cast<int>(art.find('\n') == std::string::npos ? art.size() : art.find('\n'));
  const int height = static_cast<int>((art.size() + 1) / (width + 1));
  bitmap.SetSize(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.ScanLine(y)[x] = PixelFromRGB(ArtColor(art[y * (width + 1) + x]));
}

inline int CountColor(const TBitmap& bitmap, TColor color) {
  int n = 0;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) n += ColorFromPixel(bitmap.ScanLine(y)[x]) == color;
  return n;
}
