#pragma once
// Drives a mixer as the audio device would, one 512-frame buffer at a time, and measures what
// came out: peaks, loudness per channel, and zero crossings as a gauge of pitch and brightness.
#include <vector>

#include "platform/audio/Synth.h"

inline constexpr int kFrames = 512;
inline constexpr float kRate = 48000;

struct TRendered {
  std::vector<float> Samples;  // interleaved left, right
  void Append(const TRendered& More);
  float Peak() const;
  float Rms(int Channel) const;
  float CrossingsPerSecond(float SampleRate = kRate) const;  // of the left channel
  TRendered Tail(int Frames) const;
};

TRendered RenderBuffers(TSynth& Synth, int Buffers, int Frames = kFrames);

TSoundEvent Start(TToolSound Kind, float Pan = 0.5f, bool Shimmer = false);
TSoundEvent Move(float Pan, float Value);
TSoundEvent End(float Pan = 0.5f);
TSoundEvent Cue(TCue Cue, float Pan = 0.5f, float Value = 0);

// A gesture started and moved by PixelsPerBuffer before each of Buffers buffers (held after).
TRendered Stroke(TSynth& Synth, TToolSound Kind, float Pan, float PixelsPerBuffer, int Buffers, bool Shimmer = false);
