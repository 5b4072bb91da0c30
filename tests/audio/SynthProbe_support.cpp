/*
 * Renders a synth into interleaved stereo samples and reduces them to figures that tests can
 * compare. Left samples sit at even positions and right ones at odd, so the measurements step by
 * two and frame counts are doubled to get sample counts.
 */
#include "tests/audio/SynthProbe.h"

#include <algorithm>
#include <cmath>

TRendered RenderBuffers(TSynth& Synth, int Buffers, int Frames) {
  TRendered out;
  out.Samples.resize(static_cast<std::size_t>(2 * Buffers * Frames));
  // With 512 frames, buffer 1 starts at sample 1024.
  for (int b = 0; b < Buffers; ++b) Synth.Render(out.Samples.data() + 2 * b * Frames, Frames);
  return out;
}

void TRendered::Append(const TRendered& More) {
  Samples.insert(Samples.end(), More.Samples.begin(), More.Samples.end());
}

float TRendered::Peak() const {
  float peak = 0;
  for (float s : Samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

float TRendered::Rms(int Channel) const {
  double sum = 0;
  std::size_t n = 0;
  for (std::size_t i = static_cast<std::size_t>(Channel); i < Samples.size(); i += 2, ++n)
    sum += Samples[i] * Samples[i];
  return n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
}

// Counts sign changes between neighbouring left samples, zero counting as positive, and divides by
// the duration. A pure tone crosses twice per period, so 440 Hz gives about 880. At least one
// frame is needed, as the frame count is the divisor.
float TRendered::CrossingsPerSecond(float SampleRate) const {
  int crossings = 0;
  for (std::size_t i = 2; i < Samples.size(); i += 2)
    if ((Samples[i] >= 0) != (Samples[i - 2] >= 0)) ++crossings;
  return static_cast<float>(crossings) * SampleRate / static_cast<float>(Samples.size() / 2);
}

TRendered TRendered::Tail(int Frames) const {
  TRendered tail;
  // A recording shorter than Frames is returned whole.
  const std::size_t n = std::min(Samples.size(), static_cast<std::size_t>(2 * Frames));
  tail.Samples.assign(Samples.end() - static_cast<std::ptrdiff_t>(n), Samples.end());
  return tail;
}

TSoundEvent Start(TToolSound Kind, float Pan, bool Shimmer) {
  return {.Type = TSoundEvent::GestureStart, .Kind = static_cast<std::uint8_t>(Kind), .Shimmer = Shimmer, .Pan = Pan};
}
TSoundEvent Move(float Pan, float Value) { return {.Type = TSoundEvent::GestureMove, .Pan = Pan, .Value = Value}; }
TSoundEvent End(float Pan) { return {.Type = TSoundEvent::GestureEnd, .Pan = Pan}; }
TSoundEvent Cue(TCue Cue, float Pan, float Value) {
  return {.Type = TSoundEvent::PlayCue, .Kind = static_cast<std::uint8_t>(Cue), .Pan = Pan, .Value = Value};
}

// Posts no GestureEnd, so the gesture is still held on return: the caller can render on or post
// End itself.
TRendered Stroke(TSynth& Synth, TToolSound Kind, float Pan, float PixelsPerBuffer, int Buffers, bool Shimmer) {
  Synth.Post(Start(Kind, Pan, Shimmer));
  TRendered out;
  for (int b = 0; b < Buffers; ++b) {
    Synth.Post(Move(Pan, PixelsPerBuffer));
    out.Append(RenderBuffers(Synth, 1));
  }
  return out;
}
