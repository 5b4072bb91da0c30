#pragma once
// Scaling a picture into a drawing without inventing colours. Every pixel written is one of the
// picture's own pixels: the nearest one where the picture grows, the darkest of the pixels it
// covers where the picture shrinks. So outlines never blur into soft fringes that a flood fill
// would leave behind, and dark outlines never drop out: areas that an outline closes stay closed
// at every size. Transparent parts (alpha below one half) leave the target as it was; the rest is
// written opaque.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Geometry.h"

// Draws the whole of picture into dest of target, clipped to target.
void SharpStretchDraw(TBitmap& target, const TRect& dest, const TBitmap& picture);
