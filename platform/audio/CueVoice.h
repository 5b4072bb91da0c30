#pragma once
// A voice playing one short sound once (a cue), from its start to its end: each cue's sound is
// made from an envelope over time and the building blocks in Dsp.h. Runs on the audio thread.
#include <cstdint>

#include "platform/audio/Dsp.h"
#include "platform/audio/Shimmer.h"
#include "platform/audio/SoundKinds.h"

class TCueVoice {
 public:
  void Init(float SampleRate, std::uint32_t Seed);
  void Start(TCue Cue, float Pan, float Value, bool Shimmer);
  bool Idle() const { return FRemaining <= 0; }
  // Samples played since the start: the oldest cue is the one a new cue takes over.
  std::int64_t Age() const { return FSample; }
  // Adds the cue's next Frames stereo frames to Out.
  void Render(float* Out, int Frames);
  // How long each cue lasts, in seconds.
  static float Duration(TCue Cue);

 private:
  float Sample(float T);
  float Crumple(float T);
  float Sweep(float T, float From, float To, float Q);
  float Clicks(float T);

  float FRate = 48000;
  TCue FCue = TCue::Pop;
  float FPan = 0.5f;
  float FValue = 0;
  bool FShimmerOn = false;
  std::int64_t FSample = 0;
  std::int64_t FRemaining = 0;
  float FDuration = 0;
  dsp::TNoise FNoise;
  dsp::TSvf FFilter;
  dsp::TSine FTone;
  dsp::TSine FOvertone;
  dsp::TSine FThird;
  TShimmer FShimmer;
  float FCrackle = 0;
  float FCrackleDecay = 0;
  dsp::TPanGains FGains{0.7071f, 0.7071f};
};
