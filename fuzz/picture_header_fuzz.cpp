// libFuzzer target for the picture header checks: any input, read as every kind, must either
// claim a size of no negative side or claim nothing, without crashes, reads outside the input,
// undefined arithmetic (not-a-number sizes turned into integers) or unbounded work. The kind the
// content shows must be one whose header is checked.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/PictureHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static constexpr std::string_view kTypes[] = {"PNG", "GIF", "JPG", "TGA", "TIF", "WEBP", "QOI", "PCX",
                                                "PNM", "ICO", "CUR", "LBM", "XCF", "SVG",  "XPM", "XV"};
  for (std::string_view type : kTypes) {
    if (const auto claimed = ClaimedSize(bytes, type)) {
      if (claimed->Width < 0 || claimed->Height < 0) __builtin_trap();
      const TClaimedSize fitted = FittedWithinLimits(*claimed, kMaxPicturePixels);
      if (claimed->Width > 0 && claimed->Height > 0 && !WithinLimits(fitted, kMaxPicturePixels)) __builtin_trap();
    }
    try {
      CheckClaimedSize(bytes, type, kMaxPicturePixels);
    } catch (const EGraphicError&) {
    }
  }
  if (const auto kind = PictureKind(bytes); kind && *kind != "BMP") {
    bool checked = false;
    for (std::string_view type : kTypes) checked |= type == *kind;
    if (!checked) __builtin_trap();
  }
  return 0;
}
