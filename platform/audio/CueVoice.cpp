#include "platform/audio/CueVoice.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Every cue fades out over its last moments, so that its end never clicks.
constexpr float kEndFade = 0.03f;

// Rises over Attack seconds, then decays with time constant Decay; nothing before it starts.
float Envelope(float T, float Attack, float Decay) {
  if (T < 0) return 0;
  if (T < Attack) return T / Attack;
  return std::exp(-(T - Attack) / Decay);
}

// A smooth swell over the whole of Duration: zero at both ends.
float Swell(float T, float Duration) {
  const float s = std::sin(kPi * std::clamp(T / Duration, 0.0f, 1.0f));
  return s * s;
}

// The palette's note: a pentatonic scale over three octaves from middle C, Value 0 the lowest
// note and 1 the highest.
float NoteFrequency(float Value) {
  static constexpr std::array<int, 5> kSteps{0, 2, 4, 7, 9};
  const int index = static_cast<int>(std::lround(std::clamp(Value, 0.0f, 1.0f) * 14));
  const int semitones = 12 * (index / 5) + kSteps[static_cast<std::size_t>(index % 5)];
  return 261.63f * std::exp2(static_cast<float>(semitones) / 12.0f);
}

}  // namespace

float TCueVoice::Duration(TCue Cue) {
  switch (Cue) {
    case TCue::Crumple: return 0.5f;
    case TCue::Swish: return 0.3f;
    case TCue::Note: return 0.9f;
    case TCue::Whoosh: return 0.45f;
    case TCue::Shutter: return 0.25f;
    case TCue::Pop: return 0.3f;
    case TCue::Click: return 0.1f;
    case TCue::Bloop: return 0.6f;
  }
  return 0.1f;
}

void TCueVoice::Init(float SampleRate, std::uint32_t Seed) {
  FRate = SampleRate;
  FNoise = dsp::TNoise(Seed);
  FCrackleDecay = std::exp(-1.0f / (0.004f * SampleRate));
}

void TCueVoice::Start(TCue Cue, float Pan, float Value, bool Shimmer) {
  FCue = Cue;
  FPan = Pan;
  FValue = Value;
  FShimmerOn = Shimmer;
  FSample = 0;
  FDuration = Duration(Cue);
  FRemaining = static_cast<std::int64_t>(FDuration * FRate);
  FFilter.Reset();
  FTone.Reset();
  FOvertone.Reset();
  FThird.Reset();
  FCrackle = 0;
  switch (Cue) {
    case TCue::Click: FFilter.Tune(1800, 1.0f, FRate); break;
    case TCue::Shutter: FFilter.Tune(2500, 1.2f, FRate); break;
    default: break;
  }
}

// Paper crumpled: crackles at random, many at first and fewer as it ends, each a short burst
// of band-limited noise at a pitch of its own.
float TCueVoice::Crumple(float T) {
  if (FSample % 16 == 0 && FNoise.Unit() < 0.35f * (1 - T / FDuration)) {
    FCrackle = std::max(FCrackle, 0.4f + 0.6f * FNoise.Unit());
    FFilter.Tune(1200 + 3000 * FNoise.Unit(), 1.5f, FRate);
  }
  FCrackle *= FCrackleDecay;
  return 0.6f * FFilter.Next(FNoise.Next()).Band * FCrackle * std::min(T / 0.01f, 1.0f);
}

// Noise through a band that moves from From to To Hz over the cue, swelling in and out.
float TCueVoice::Sweep(float T, float From, float To, float Q) {
  if (FSample % 16 == 0) FFilter.Tune(From * std::pow(To / From, T / FDuration), Q, FRate);
  return 0.9f * FFilter.Next(FNoise.Next()).Band * Swell(T, FDuration);
}

// A shutter: two soft clicks, the blade opening and closing, over a low thump.
float TCueVoice::Clicks(float T) {
  const float blades = Envelope(T, 0.0008f, 0.006f) + 0.8f * Envelope(T - 0.075f, 0.0008f, 0.006f);
  const float thump = FTone.Next(110, FRate) * Envelope(T, 0.002f, 0.02f);
  return 0.5f * FFilter.Next(FNoise.Next()).Band * blades + 0.15f * thump;
}

float TCueVoice::Sample(float T) {
  switch (FCue) {
    case TCue::Crumple: return Crumple(T);
    case TCue::Swish: return Sweep(T, 3200, 400, 1.4f);
    case TCue::Whoosh: return Sweep(T, 350, 2600, 1.0f);
    case TCue::Shutter: return Clicks(T);
    case TCue::Note: {
      const float f = NoteFrequency(FValue);
      const float tone =
          FTone.Next(f, FRate) + 0.25f * FOvertone.Next(2 * f, FRate) + 0.06f * FThird.Next(3 * f, FRate);
      return 0.16f * tone * Envelope(T, 0.004f, 0.16f);
    }
    case TCue::Pop: {
      const float f = 280 + 620 * std::exp(-T / 0.018f);
      return 0.22f * FTone.Next(f, FRate) * Envelope(T, 0.0015f, 0.045f);
    }
    case TCue::Click:
      return 0.5f * FFilter.Next(FNoise.Next()).Band * Envelope(T, 0.0008f, 0.005f) +
             0.12f * FTone.Next(650, FRate) * Envelope(T, 0.001f, 0.012f);
    case TCue::Bloop: {
      // Rises by an octave and a half over its first fifth of a second, with a little wobble.
      const float f = 170 * std::exp2(1.6f * std::min(T / 0.22f, 1.0f)) * (1 + 0.01f * std::sin(2 * kPi * 6 * T));
      const float body = std::min(T / 0.006f, 1.0f) * (T < 0.15f ? 1 : std::exp(-(T - 0.15f) / 0.09f));
      const float sound = FTone.Next(f, FRate) + 0.15f * FOvertone.Next(2 * f, FRate);
      const float shimmer = FShimmerOn ? 0.3f * FShimmer.Next(FRate) : 0.0f;
      return 0.22f * (sound + shimmer) * body;
    }
  }
  return 0;
}

void TCueVoice::Render(float* Out, int Frames) {
  for (int i = 0; i < Frames && FRemaining > 0; ++i, ++FSample, --FRemaining) {
    const float t = static_cast<float>(FSample) / FRate;
    const float fade = std::min((FDuration - t) / kEndFade, 1.0f);
    const float s = Sample(t) * std::max(fade, 0.0f);
    // A swish moves from right to left: undo goes back.
    const float pan = FCue == TCue::Swish ? FPan + 0.25f * (1 - 2 * t / FDuration) : FPan;
    const dsp::TPanGains gains = FSample % 16 == 0 || i == 0 ? dsp::PanGains(pan) : FGains;
    FGains = gains;
    Out[2 * i] += s * gains.Left;
    Out[2 * i + 1] += s * gains.Right;
  }
}
