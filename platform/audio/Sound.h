#pragma once
// The program's sound: the mixer (TSynth) playing on the system's default audio output through
// SDL, at 48 kHz in buffers of 512 frames. The user-interface thread calls the members below;
// each posts one small event and returns at once, never waiting for the audio thread.
#include <memory>
#include <string>

#include "platform/audio/SoundKinds.h"
#include "platform/audio/Synth.h"

class TSound {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kBufferFrames = 512;

  // The sound on the default output, playing; nullptr, with the reason in Error, when there is
  // no audio output or it cannot be opened.
  static std::unique_ptr<TSound> Open(std::string& Error);
  ~TSound();
  TSound(const TSound&) = delete;
  TSound& operator=(const TSound&) = delete;

  // Pan: where the pointer is across the screen, 0 the left edge and 1 the right.
  void StartGesture(TToolSound Kind, float Pan, bool Shimmer);
  // Value: the pixels moved since the last move (strokes) or the shape's size (shapes).
  void MoveGesture(float Pan, float Value);
  void EndGesture(float Pan, bool Shimmer);
  // Value: a note's place in the scale, 0 to 1.
  void Play(TCue Cue, float Pan, float Value = 0);

 private:
  TSound() = default;
  void Post(const TSoundEvent& Event) { FSynth.Post(Event); }
  static void Mix(void* Self, unsigned char* Stream, int Bytes);

  // Declared before the device: the device's thread uses it until the device is closed.
  TSynth FSynth{kSampleRate};
  unsigned FDevice = 0;
};

// The program's sound while it plays; nullptr when the program is silent (started quiet, or no
// audio output). Set and cleared by whoever owns the TSound (the program's entry).
extern TSound* Sound;
