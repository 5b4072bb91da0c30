// libFuzzer target for the picture header checks and the decoders behind them: any input, read
// as every kind, must either claim a size of no negative side or claim nothing, without crashes,
// reads outside the input, undefined arithmetic (not-a-number sizes turned into integers) or
// unbounded work. The kind the content shows must be one whose header is checked. Then the whole
// decoding path runs on the input within a time and memory limit, as a chooser cell and as a
// picture put into the drawing: it either gives a picture within the limit's memory or refuses.
// The library's kinds go through decoder processes as in the program: this target's own
// executable, started in decoder mode, so that what the library's readers do wrong on an input
// is the decoder's failure (a refused picture) and only the client's faults count here.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DecodeLimits.h"
#include "platform/graphics/DecoderMode.h"
#include "platform/graphics/DecoderProcess.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/PictureHeader.h"

namespace {

void CheckHeaders(std::string_view bytes) {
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
}

// Decodes the bytes as a file named by extension (which only tells TGA files) within limits.
void Decode(std::string_view bytes, std::string_view extension, int box) {
  TDecodeLimits limits = TDecodeLimits::Fitting(box, box, std::chrono::milliseconds(2000));
  limits.MaxBytes = 64u << 20;
  TPicture picture;
  try {
    picture.LoadFromMemory(bytes, extension, limits);
  } catch (const EGraphicError&) {
    return;
  }
  // BMP files are read whole by their own reader, within its own limit.
  if (PictureKind(bytes) == std::optional<std::string_view>("BMP")) return;
  const auto bytesHeld = static_cast<std::size_t>(picture.Width()) * picture.Height() * sizeof(TPixel);
  if (picture.Empty() || bytesHeld > limits.MaxBytes) __builtin_trap();
}

// The full decode runs when TD_FUZZ_DECODE is set: each input of a library kind then starts
// decoder processes, which is slower.
bool DecodesToo() {
  static const bool decodes = std::getenv("TD_FUZZ_DECODE") != nullptr;
  return decodes;
}

}  // namespace

// Before anything else: started as a decoder, this executable decodes and ends; otherwise it
// starts its decoders as itself.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  if (IsDecoderCall(*argc, *argv)) RunPictureDecoder(*argc, *argv);
  UsePictureDecoder("/proc/self/exe");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckHeaders(bytes);
  if (!DecodesToo()) return 0;
  Decode(bytes, "png", 96);
  Decode(bytes, "tga", 1024);
  return 0;
}
