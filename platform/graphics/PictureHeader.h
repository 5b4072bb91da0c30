#pragma once
// The size a picture file claims in its header, read before the file is decoded, so that a
// damaged or hostile file claiming a huge picture is refused before the decoder takes memory
// for it.
#include <optional>
#include <string_view>

struct TClaimedSize {
  long long Width = 0;
  long long Height = 0;
};

// The kind of picture the bytes hold, told by their content: "BMP", "PNG", "GIF", "JPG", "TIF",
// "WEBP", "QOI", "PCX", "PNM", "ICO", "CUR", "LBM", "XCF", "SVG", "XPM" or "XV". Nothing when no
// kind's signature is there (TGA files have none: only their name tells them).
std::optional<std::string_view> PictureKind(std::string_view bytes);

// The width and height in the header of a file of the given type, as PictureKind names them
// (and "TGA"); for "SVG" the largest size its svg elements claim, in pixels. Nothing
// for other kinds, or when the header is not where it belongs or cannot be read as the kind's
// decoder reads it: such a file is not decoded.
std::optional<TClaimedSize> ClaimedSize(std::string_view bytes, std::string_view type);

// Whether a picture of the size is no wider or taller than the BMP reader takes and has at most
// maxPixels pixels.
bool WithinLimits(const TClaimedSize& size, unsigned long long maxPixels);
// The size itself when within the limits, else the largest of its proportions that is.
TClaimedSize FittedWithinLimits(const TClaimedSize& size, unsigned long long maxPixels);

// Raises EGraphicError when the header claims a picture wider or taller than the BMP reader
// takes, or of more than maxPixels pixels, and when it claims no size that could be checked.
void CheckClaimedSize(std::string_view bytes, std::string_view type, unsigned long long maxPixels);
