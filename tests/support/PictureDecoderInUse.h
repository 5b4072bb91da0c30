#pragma once
// Included by the tests that load pictures of the image decoding library's kinds from outside:
// the test program decodes them as the program does, in decoder processes, started as the
// decoder probe (which runs the program's decoder mode for every real picture).
#include "platform/graphics/DecoderProcess.h"

inline const bool kPictureDecoderInUse = [] {
  UsePictureDecoder(TD_PICTURE_DECODER);
  return true;
}();
