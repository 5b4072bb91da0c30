#pragma once
// The mixer: the voices of the gestures and the cues, fed by events that one producing thread
// (the user-interface thread) posts through a lock-free queue, rendered on the consuming thread
// (the audio device's) into interleaved stereo floats. Posting never waits: a full queue drops
// the event. Pure arithmetic: no device, so it runs anywhere, tests included.
#include <array>

#include "platform/audio/CueVoice.h"
#include "platform/audio/EventRing.h"
#include "platform/audio/GestureVoice.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/SoundKinds.h"

class TSynth {
 public:
  static constexpr int kGestureVoices = 2;
  static constexpr int kCueVoices = 8;
  explicit TSynth(float SampleRate = 48000);

  // Producer thread: false when the queue was full and the event is lost.
  bool Post(const TSoundEvent& Event) { return FEvents.Push(Event); }
  // Consumer thread: takes the events posted so far and writes the next Frames stereo frames.
  void Render(float* Out, int Frames);
  float SampleRate() const { return FRate; }

 private:
  void Apply(const TSoundEvent& Event);
  TGestureVoice* CurrentGesture();
  TGestureVoice& FreeGesture();
  TCueVoice& FreeCue();

  float FRate;
  TEventRing<TSoundEvent, 256> FEvents;
  std::array<TGestureVoice, kGestureVoices> FGestures;
  // The voice of the gesture in progress, or the last one.
  int FCurrent = 0;
  std::array<TCueVoice, kCueVoices> FCues;
  TLimiter FLimiter;
};
