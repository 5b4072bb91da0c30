#pragma once
// The program's picture resources (button glyphs, picture-menu images, the splash drawing)
// drawn at the size they are shown: the one way every window turns a resource into pixels.
#include <string_view>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Picture.h"

// Loads the picture resource of that name into picture, drawn at width x height (a vector
// drawing is rasterised at that size; 0 for one side keeps its proportions). False when the
// program has no such resource or it cannot be drawn; picture is then as it was, and whoever
// shows it goes on without it.
bool LoadResourcePicture(std::string_view name, int width, int height, TPicture& picture);

// The same picture as a bitmap in out; false, with out empty, when there is none.
bool RenderResourcePicture(std::string_view name, int width, int height, TBitmap& out);
