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

// The width and height in the header of a file of the given type, as the picture kinds name them:
// "PNG", "GIF", "JPG", "TGA", "TIF", "WEBP", "QOI", "PCX", "PNM", "ICO", "CUR", "LBM", "XCF",
// and "SVG" (the size a drawing is rasterised at when no other is asked for). Nothing for other
// kinds (XPM and XV, rare text formats), or when the header is not where it belongs (the decoder
// then refuses the file itself).
std::optional<TClaimedSize> ClaimedSize(std::string_view bytes, std::string_view type);

// Whether a picture of the size is no wider or taller than the BMP reader takes and has at most
// maxPixels pixels.
bool WithinLimits(const TClaimedSize& size, unsigned long long maxPixels);
// The size itself when within the limits, else the largest of its proportions that is.
TClaimedSize FittedWithinLimits(const TClaimedSize& size, unsigned long long maxPixels);

// Raises EGraphicError when the header claims a picture wider or taller than the BMP reader
// takes, or of more than maxPixels pixels.
void CheckClaimedSize(std::string_view bytes, std::string_view type, unsigned long long maxPixels);
