#include "platform/audio/GestureVoice.h"

#include <algorithm>
#include <cmath>

namespace {

// Speeds below this many pixels a second are a hand at rest: no sound.
constexpr float kRestSpeed = 15;
// At this speed and above a stroke sounds its loudest and brightest.
constexpr float kFullSpeed = 1500;
// A press sounds like this many pixels moved at once: the touch of the pen on the paper.
constexpr float kTouch = 10;
// The loudest each gesture sound gets, before panning: gentle, well below full scale.
constexpr float kScratchGain = 0.55f;
constexpr float kHissGain = 0.45f;
constexpr float kRubGain = 0.5f;
constexpr float kToneGain = 0.09f;
constexpr float kShimmerGain = 0.35f;
// The tone's pitch at a shape of no size, and the size that raises it by an octave.
constexpr float kToneBase = 196.0f;
constexpr float kOctaveSize = 400.0f;
constexpr float kToneTop = kToneBase * 8;
// Filter settings are recomputed every so many samples.
constexpr int kControlSamples = 16;

float SpeedShare(float Speed) { return std::clamp((Speed - kRestSpeed) / (kFullSpeed - kRestSpeed), 0.0f, 1.0f); }

bool IsStroke(TToolSound Kind) {
  return Kind == TToolSound::Scratch || Kind == TToolSound::Hiss || Kind == TToolSound::Rub;
}

}  // namespace

void TGestureVoice::Init(float SampleRate, std::uint32_t Seed) {
  FRate = SampleRate;
  FNoise = dsp::TNoise(Seed);
  FSpeed.Set(0.025f, SampleRate);
  FLevel.Set(0.012f, SampleRate);
  FPan.Set(0.03f, SampleRate, 0.5f);
  FPitch.Set(0.03f, SampleRate, kToneBase);
}

void TGestureVoice::Start(TToolSound Kind, float Pan, bool Shimmer) {
  // A voice still fading keeps its level and glides on: nothing jumps.
  if (FLevel.Value() == 0) {
    FFilter.Reset();
    FPan.Jump(Pan);
    FPitch.Jump(kToneBase);
    FSpeed.Jump(0);
  }
  FKind = Kind;
  FHeld = true;
  FShimmerOn = Shimmer;
  FPan.Target(Pan);
  FDistance = IsStroke(Kind) ? kTouch : 0;
  FDistanceBefore = 0;
  FSize = 0;
}

void TGestureVoice::Move(float Pan, float Value) {
  if (!FHeld) return;
  FPan.Target(Pan);
  if (FKind == TToolSound::Tone)
    FSize = Value;
  else
    FDistance += Value;
}

void TGestureVoice::End() { FHeld = false; }

void TGestureVoice::BeginBuffer(int Frames) {
  // The mean speed over this buffer's moves and the last's: the pointer's events and the audio
  // buffers do not come at the same rate, and one buffer may get two moves and the next none.
  const float seconds = 2.0f * static_cast<float>(Frames) / FRate;
  FSpeed.Target((FDistance + FDistanceBefore) / seconds);
  FDistanceBefore = FDistance;
  FDistance = 0;
  if (FKind == TToolSound::Tone) {
    FPitch.Target(std::min(kToneBase * std::exp2(FSize / kOctaveSize), kToneTop));
    FLevel.Target(FHeld ? kToneGain : 0);
  }
}

void TGestureVoice::Retune() {
  const float share = SpeedShare(FSpeed.Value());
  if (IsStroke(FKind)) FLevel.Target(std::sqrt(share));
  switch (FKind) {
    case TToolSound::Scratch: FFilter.Tune(900 + 2600 * share, 1.3f, FRate); break;
    case TToolSound::Hiss: FFilter.Tune(2600 + 2400 * share, 0.8f, FRate); break;
    case TToolSound::Rub: FFilter.Tune(260 + 500 * share, 2.0f, FRate); break;
    default: break;
  }
  FGains = dsp::PanGains(FPan.Value());
  FUntilRetune = kControlSamples;
}

float TGestureVoice::Sample() {
  const float level = FLevel.Next();
  FSpeed.Next();
  FPan.Next();
  if (level == 0) return 0;
  float out = 0;
  switch (FKind) {
    case TToolSound::Scratch: {
      // Paper grain: the scratch comes and goes in tiny random bursts.
      FGrain += 0.02f * (std::fabs(FGrainNoise.Next()) - FGrain);
      out = kScratchGain * FFilter.Next(FNoise.Next()).Band * (0.4f + 1.2f * FGrain);
      break;
    }
    case TToolSound::Hiss: {
      FAirLow += 0.6f * (FFilter.Next(FNoise.Next()).High - FAirLow);
      out = kHissGain * 0.5f * FAirLow;
      break;
    }
    case TToolSound::Rub: {
      const float wobble = 0.75f + 0.25f * FWobble.Next(5 + 9 * SpeedShare(FSpeed.Value()), FRate);
      out = kRubGain * FFilter.Next(FNoise.Next()).Band * wobble;
      break;
    }
    case TToolSound::Tone: {
      const float pitch = FPitch.Next();
      out = FTone.Next(pitch, FRate) + 0.25f * FOvertone.Next(2 * pitch, FRate);
      break;
    }
    default: break;
  }
  out *= level;
  if (FShimmerOn) out += kShimmerGain * level * (IsStroke(FKind) ? 0.25f : 1.0f) * FShimmer.Next(FRate);
  return out;
}

void TGestureVoice::Render(float* Out, int Frames) {
  if (Idle()) return;
  BeginBuffer(Frames);
  for (int i = 0; i < Frames; ++i) {
    if (--FUntilRetune <= 0) Retune();
    const float s = Sample();
    Out[2 * i] += s * FGains.Left;
    Out[2 * i + 1] += s * FGains.Right;
  }
}
