#pragma once
// The shimmer the rainbow and multi-pen modes lay over a tool's plain sound: three high partials
// of a major chord, each swelling and fading at its own slow rate, so that it glitters rather
// than rings.
#include <array>

#include "platform/audio/Dsp.h"

class TShimmer {
 public:
  // About -1 to 1.
  float Next(float SampleRate) {
    float sum = 0;
    for (std::size_t i = 0; i < kPartials.size(); ++i) {
      const float swell = 0.5f + 0.5f * FSwells[i].Next(kSwellRates[i], SampleRate);
      sum += swell * FTones[i].Next(kPartials[i], SampleRate);
    }
    return sum * (1.0f / 3.0f);
  }

 private:
  static constexpr std::array<float, 3> kPartials{1567.98f, 2093.0f, 2637.02f};
  static constexpr std::array<float, 3> kSwellRates{3.1f, 4.3f, 5.7f};
  std::array<dsp::TSine, 3> FTones;
  std::array<dsp::TSine, 3> FSwells;
};
