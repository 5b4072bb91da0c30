// libFuzzer target for the BMP reader: any input must either decode or raise EGraphicError,
// without crashes, reads outside the input or unbounded allocations.
#include <cstddef>
#include <cstdint>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/GraphicError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TBitmap bitmap;
  try {
    DecodeBmp({data, size}, bitmap);
  } catch (const EGraphicError&) {
    return 0;
  }
  // A decoded picture must be as large as it says and lie within the accepted size.
  if (bitmap.Width() < 1 || bitmap.Height() < 1 || bitmap.Width() > kMaxBmpDimension ||
      bitmap.Height() > kMaxBmpDimension ||
      static_cast<std::uint64_t>(bitmap.Width()) * static_cast<std::uint64_t>(bitmap.Height()) > kMaxPicturePixels)
    __builtin_trap();
  volatile TPixel sink = bitmap.ScanLine(bitmap.Height() - 1)[bitmap.Width() - 1];
  (void)sink;
  return 0;
}
