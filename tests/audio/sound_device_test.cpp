// Opening the audio output: with no usable driver the program gets no sound and a reason, never
// an error that stops it; with SDL's dummy driver (an output that plays nowhere) it opens and
// its mixer runs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/audio/Sound.h"

namespace {

TEST(SoundDeviceTest, NoDriverMeansNoSoundAndAReason) {
  setenv("SDL_AUDIODRIVER", "nonexistent", 1);
  std::string error;
  EXPECT_EQ(TSound::Open(error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(SoundDeviceTest, OpensAndClosesOnAnOutputThatPlaysNowhere) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  for (int i = 0; i < 3; ++i) {
    std::unique_ptr<TSound> sound = TSound::Open(error);
    ASSERT_NE(sound, nullptr) << error;
    Sound = sound.get();
    sound->StartGesture(TToolSound::Scratch, 0.5f, false);
    sound->MoveGesture(0.6f, 20);
    sound->EndGesture(0.6f, false);
    sound->Play(TCue::Pop, 0.5f);
    sound.reset();
    EXPECT_EQ(Sound, nullptr) << "the link outlived the sound";
  }
}

}  // namespace
