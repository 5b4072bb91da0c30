/*
 * Turns queued sound events into one stereo mix. Render first applies the waiting events to the
 * voices, then sums the voices into a cleared buffer and limits the sum. FCurrent ties moves and
 * releases to the voice the last press started, while a cue takes an idle voice or the oldest one.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cstring>

TSynth::TSynth(float SampleRate) : FRate(SampleRate) {
  std::uint32_t seed = 0x1234567u;
  for (TGestureVoice& voice : FGestures) voice.Init(SampleRate, seed += 0x9e3779b9u);
  for (TCueVoice& voice : FCues) voice.Init(SampleRate, seed += 0x9e3779b9u);
  FLimiter.Init(SampleRate);
}

void TSynth::Render(float* Out, int Frames) {
  TSoundEvent event;
  while (FEvents.Pop(event)) Apply(event);
  // The voices add to what Out already holds, so it must start as silence.
  std::memset(Out, 0, sizeof(float) * 2 * static_cast<std::size_t>(Frames));
  for (TGestureVoice& voice : FGestures) voice.Render(Out, Frames);
  for (TCueVoice& voice : FCues)
    if (!voice.Idle()) voice.Render(Out, Frames);
  FLimiter.Process(Out, Frames);
}

void TSynth::Apply(const TSoundEvent& Event) {
  switch (Event.Type) {
    case TSoundEvent::GestureStart: {
      // A new press while the last gesture still fades takes the other voice: both play out.
      if (FGestures[static_cast<std::size_t>(FCurrent)].Held()) FGestures[static_cast<std::size_t>(FCurrent)].End();
      TGestureVoice& voice = FreeGesture();
      // FreeGesture reads the old FCurrent, so the index changes only after the choice.
      FCurrent = static_cast<int>(&voice - FGestures.data());
      voice.Start(static_cast<TToolSound>(Event.Kind), Event.Pan, Event.Shimmer);
      break;
    }
    case TSoundEvent::GestureMove:
      if (TGestureVoice* voice = CurrentGesture()) voice->Move(Event.Pan, Event.Value);
      break;
    case TSoundEvent::GestureEnd:
      if (TGestureVoice* voice = CurrentGesture()) {
        // End clears only the held flag, so Kind is still valid below.
        voice->End();
        // Whatever the gesture does at its release sounds there.
        if (voice->Kind() == TToolSound::Bloop) FreeCue().Start(TCue::Bloop, Event.Pan, 0, Event.Shimmer);
        if (voice->Kind() == TToolSound::Tone) FreeCue().Start(TCue::Click, Event.Pan, 0, false);
      }
      break;
    case TSoundEvent::PlayCue:
      // Kind is a plain byte: 8 or more names no cue and is dropped before the cast.
      if (Event.Kind < kCueCount) FreeCue().Start(static_cast<TCue>(Event.Kind), Event.Pan, Event.Value, Event.Shimmer);
      break;
  }
}

// Null once the gesture is released, so a stray move or second release does nothing.
TGestureVoice* TSynth::CurrentGesture() {
  TGestureVoice& voice = FGestures[static_cast<std::size_t>(FCurrent)];
  return voice.Held() ? &voice : nullptr;
}

// The fallback index 1 - FCurrent relies on there being exactly two gesture voices.
TGestureVoice& TSynth::FreeGesture() {
  const auto idle = std::find_if(FGestures.begin(), FGestures.end(), [](const TGestureVoice& v) { return v.Idle(); });
  // None is free: the one that is not the last gesture's, which has been fading the longest.
  return idle != FGestures.end() ? *idle : FGestures[static_cast<std::size_t>(1 - FCurrent)];
}

TCueVoice& TSynth::FreeCue() {
  const auto idle = std::find_if(FCues.begin(), FCues.end(), [](const TCueVoice& v) { return v.Idle(); });
  if (idle != FCues.end()) return *idle;
  // With every voice busy, one at 9600 samples is taken before one at 4800.
  return *std::max_element(FCues.begin(), FCues.end(),
                           [](const TCueVoice& a, const TCueVoice& b) { return a.Age() < b.Age(); });
}
