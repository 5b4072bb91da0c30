#pragma once
// Keeps the mix below full scale however many voices sound at once: where a sample would pass
// the ceiling the gain drops just enough at once, then recovers smoothly, so that nothing clips
// and the level never jumps back up.
class TLimiter {
 public:
  static constexpr float kCeiling = 0.8f;
  void Init(float SampleRate);
  // Interleaved stereo, in place.
  void Process(float* Stereo, int Frames);

 private:
  float FGain = 1;
  float FRecovery = 0;
};
