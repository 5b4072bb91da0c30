#pragma once
// Drawing button and image pictures: the colour of a picture's bottom-left pixel is its
// transparent colour, as the platform's glyph convention has it.
#include "platform/graphics/Canvas.h"

// A copy of picture whose pixels of the transparent colour are fully transparent.
void MakeTransparentCopy(const TBitmap& picture, TBitmap& out);
// Draws picture at (x, y) leaving its transparent colour out.
void DrawTransparent(TCanvas& canvas, int x, int y, const TBitmap& picture);
// The disabled look: the picture's shape embossed in highlight and shadow colours.
void DrawDisabled(TCanvas& canvas, int x, int y, const TBitmap& picture);
