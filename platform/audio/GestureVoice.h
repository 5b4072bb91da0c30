#pragma once
// The voice of one gesture on the drawing area, from the press to the release. The strokes'
// sounds (scratch, hiss, rub) follow the pointer's speed: the faster the hand, the louder and
// brighter, and silence soon after the pointer stops. The shape's tone follows the shape's size,
// its pitch rising as the shape grows. Runs on the audio thread.
#include <cstdint>

#include "platform/audio/Dsp.h"
#include "platform/audio/Shimmer.h"
#include "platform/audio/SoundKinds.h"

class TGestureVoice {
 public:
  void Init(float SampleRate, std::uint32_t Seed);
  void Start(TToolSound Kind, float Pan, bool Shimmer);
  // Distance (strokes) or size (shapes) in pixels, see TSoundEvent::Value.
  void Move(float Pan, float Value);
  void End();
  // Nothing more to hear: released, faded out, and no movement (a tap's touch) still to sound.
  bool Idle() const {
    return !FHeld && FLevel.Value() == 0 && FLevel.TargetValue() == 0 && FSpeed.Value() == 0 && FDistance == 0 &&
           FDistanceBefore == 0;
  }
  bool Held() const { return FHeld; }
  TToolSound Kind() const { return FKind; }
  // Adds Frames stereo frames of the voice to Out.
  void Render(float* Out, int Frames);

 private:
  void BeginBuffer(int Frames);
  void Retune();
  float Sample();

  float FRate = 48000;
  TToolSound FKind = TToolSound::None;
  bool FHeld = false;
  bool FShimmerOn = false;
  // Pixels moved since the last buffer, and in the buffer before: their mean gives the speed.
  float FDistance = 0;
  float FDistanceBefore = 0;
  float FSize = 0;
  dsp::TSmoothed FSpeed;  // pixels per second
  dsp::TSmoothed FLevel;
  dsp::TSmoothed FPan;
  dsp::TSmoothed FPitch;  // Hz, for the tone
  dsp::TNoise FNoise;
  dsp::TNoise FGrainNoise{0x2545f491u};
  float FGrain = 0;
  dsp::TSvf FFilter;
  float FAirLow = 0;  // the hiss's softening low-pass
  dsp::TSine FTone;
  dsp::TSine FOvertone;
  dsp::TSine FWobble;
  TShimmer FShimmer;
  dsp::TPanGains FGains{0.7071f, 0.7071f};
  int FUntilRetune = 0;
};
