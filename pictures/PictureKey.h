#pragma once
// Pictures told apart by what they show: a 64-bit key of a picture's size and colours. Picture
// files keep no alpha, so alpha takes no part: a drawing and the same drawing read back from its
// file have the same key.
#include <cstdint>

class TBitmap;

using TPictureKey = std::uint64_t;

TPictureKey PictureKey(const TBitmap& picture);

// True for a picture with nothing on it: every pixel white (an empty picture too).
bool IsBlankPicture(const TBitmap& picture);
