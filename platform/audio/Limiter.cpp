#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Dsp.h"

void TLimiter::Init(float SampleRate) {
  FGain = 1;
  // A tenth of a second to come back: slow enough not to pump audibly.
  FRecovery = dsp::SmoothingCoefficient(0.1f, SampleRate);
}

void TLimiter::Process(float* Stereo, int Frames) {
  for (int i = 0; i < Frames; ++i) {
    float& left = Stereo[2 * i];
    float& right = Stereo[2 * i + 1];
    // Not a number never reaches the device.
    if (!std::isfinite(left)) left = 0;
    if (!std::isfinite(right)) right = 0;
    const float peak = std::max(std::fabs(left), std::fabs(right));
    const float allowed = peak > kCeiling ? kCeiling / peak : 1.0f;
    FGain = std::min(allowed, FGain + FRecovery * (1 - FGain));
    // The clamp only catches the last bit of rounding in the product.
    left = std::clamp(left * FGain, -kCeiling, kCeiling);
    right = std::clamp(right * FGain, -kCeiling, kCeiling);
  }
}
