#pragma once
// How pictures are placed: a picture of any size fitted into a box keeping its shape and centred,
// and a drawing squeezed into a picture-slot thumbnail. Where the pictures are kept is the
// picture store's (PictureStore.h).
#include <string>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Geometry.h"

// The rectangle of box (which starts at 0, 0) that a width x height picture fills when it is
// scaled, up or down, to the largest size of its own shape that fits, and centred. A picture
// without area fills the whole box.
TRect FitAndCentre(const TRect& box, int width, int height);

// Draws picture fitted and centred into box's whole area: its pixels copied (CopyPixels: no
// colour the picture lacks appears) or stretched with averaging.
void DrawFitted(TBitmap& picture, TBitmap& box, bool CopyPixels);

// Size of the slot thumbnails of the picture menu.
inline constexpr int ThumbWidth = 68;
inline constexpr int ThumbHeight = 54;

// Where a width x height drawing lands in a slot thumbnail: the full thumbnail width, and a
// height measured against a 56-pixel band (not the thumbnail's 54 rows), centred on that band.
// A drawing taller than wide gives a negative top; the copy is then clipped by the thumbnail.
TRect ThumbnailRect(int width, int height);

// Makes thumb a blank white thumbnail.
void MakeBlankThumbnail(TBitmap& thumb);

// Makes thumb a blank white thumbnail holding drawing squeezed into ThumbnailRect.
void MakeSlotThumbnail(TBitmap& drawing, TBitmap& thumb);

// Whether a file is a BMP picture by its name (".bmp" in any case); colouring pages are only BMP.
bool IsBmpFile(const std::string& path);
