#pragma once
// The small building blocks the voices are made of: a noise source, a smoothed parameter, a
// state-variable filter, a sine oscillator and equal-power panning. All run per sample on the
// audio thread, allocate nothing and never block.
#include <cmath>
#include <cstdint>
#include <numbers>

namespace dsp {

inline constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// White noise in [-1, 1) from a xorshift generator: cheap, and every voice has its own.
class TNoise {
 public:
  explicit TNoise(std::uint32_t Seed = 0x9e3779b9u) : FState(Seed | 1u) {}
  float Next() {
    FState ^= FState << 13;
    FState ^= FState >> 17;
    FState ^= FState << 5;
    return static_cast<float>(static_cast<std::int32_t>(FState)) * (1.0f / 2147483648.0f);
  }
  // Uniform in [0, 1).
  float Unit() { return 0.5f * (Next() + 1.0f); }

 private:
  std::uint32_t FState;
};

// The coefficient of a one-pole smoother whose time constant is Seconds at SampleRate.
inline float SmoothingCoefficient(float Seconds, float SampleRate) {
  return 1.0f - std::exp(-1.0f / (Seconds * SampleRate));
}

// A parameter that glides toward its target instead of jumping, so that changes never click.
class TSmoothed {
 public:
  void Set(float Seconds, float SampleRate, float Value = 0) {
    FCoefficient = SmoothingCoefficient(Seconds, SampleRate);
    FValue = FTarget = Value;
  }
  void Target(float Value) { FTarget = Value; }
  float TargetValue() const { return FTarget; }
  float Value() const { return FValue; }
  void Jump(float Value) { FValue = FTarget = Value; }
  float Next() {
    FValue += FCoefficient * (FTarget - FValue);
    // Below hearing: settle exactly, so that silence is made of zeros.
    if (std::fabs(FValue - FTarget) < 1e-6f) FValue = FTarget;
    return FValue;
  }

 private:
  float FCoefficient = 1;
  float FValue = 0;
  float FTarget = 0;
};

// A state-variable filter in its trapezoidal form: stable however fast its cutoff moves, with
// low-, band- and high-pass outputs of the same state.
class TSvf {
 public:
  struct TOut {
    float Low, Band, High;
  };
  void Tune(float Cutoff, float Q, float SampleRate) {
    const float nyquistSafe = std::fmin(Cutoff, 0.45f * SampleRate);
    const float g = std::tan(std::numbers::pi_v<float> * nyquistSafe / SampleRate);
    FK = 1.0f / Q;
    FA1 = 1.0f / (1.0f + g * (g + FK));
    FA2 = g * FA1;
    FA3 = g * FA2;
  }
  TOut Next(float In) {
    const float v3 = In - FIc2;
    const float v1 = FA1 * FIc1 + FA2 * v3;
    const float v2 = FIc2 + FA2 * FIc1 + FA3 * v3;
    FIc1 = 2 * v1 - FIc1;
    FIc2 = 2 * v2 - FIc2;
    return {v2, v1, In - FK * v1 - v2};
  }
  void Reset() { FIc1 = FIc2 = 0; }

 private:
  float FK = 1, FA1 = 1, FA2 = 0, FA3 = 0;
  float FIc1 = 0, FIc2 = 0;
};

// A sine oscillator by phase accumulation; the frequency may change every sample.
class TSine {
 public:
  float Next(float Frequency, float SampleRate) {
    const float out = std::sin(kTwoPi * FPhase);
    FPhase += Frequency / SampleRate;
    FPhase -= std::floor(FPhase);
    return out;
  }
  void Reset(float Phase = 0) { FPhase = Phase; }

 private:
  float FPhase = 0;
};

// Equal-power gains of the left and right channels for a place across the screen (0 to 1).
struct TPanGains {
  float Left, Right;
};
inline TPanGains PanGains(float Pan) {
  const float p = std::fmin(std::fmax(Pan, 0.0f), 1.0f) * 0.5f * std::numbers::pi_v<float>;
  return {std::cos(p), std::sin(p)};
}

}  // namespace dsp
