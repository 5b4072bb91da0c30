#include "platform/audio/Sound.h"

#include <SDL.h>

TSound* Sound = nullptr;

std::unique_ptr<TSound> TSound::Open(std::string& Error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<TSound> sound(new TSound);
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = &TSound::Mix;
  want.userdata = sound.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the output wants, so the mixer's rate and
  // buffer are always the ones it was made for.
  sound->FDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (sound->FDevice == 0) {
    Error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(sound->FDevice, 0);
  return sound;
}

TSound::~TSound() {
  if (Sound == this) Sound = nullptr;
  if (FDevice == 0) return;
  // Closing waits for a callback in progress; none runs after it.
  SDL_CloseAudioDevice(FDevice);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void TSound::Mix(void* Self, unsigned char* Stream, int Bytes) {
  static_cast<TSound*>(Self)->FSynth.Render(reinterpret_cast<float*>(Stream),
                                            Bytes / static_cast<int>(2 * sizeof(float)));
}

void TSound::StartGesture(TToolSound Kind, float Pan, bool Shimmer) {
  Post({.Type = TSoundEvent::GestureStart, .Kind = static_cast<std::uint8_t>(Kind), .Shimmer = Shimmer, .Pan = Pan});
}

void TSound::MoveGesture(float Pan, float Value) {
  Post({.Type = TSoundEvent::GestureMove, .Pan = Pan, .Value = Value});
}

void TSound::EndGesture(float Pan, bool Shimmer) {
  Post({.Type = TSoundEvent::GestureEnd, .Shimmer = Shimmer, .Pan = Pan});
}

void TSound::Play(TCue Cue, float Pan, float Value) {
  Post({.Type = TSoundEvent::PlayCue, .Kind = static_cast<std::uint8_t>(Cue), .Pan = Pan, .Value = Value});
}
