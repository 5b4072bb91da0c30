// The mixer on its own, driven buffer by buffer as the audio device drives it: every sound is
// heard and stays gentle, a still pointer is silent, panning follows the pointer, speed and size
// shape the sound, and nothing ever reaches full scale.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/EventRing.h"
#include "platform/audio/Limiter.h"
#include "tests/audio/SynthProbe.h"

namespace {

// A sound's loudest sample stays well below full scale on its own; the limiter only acts on
// pile-ups of many sounds.
constexpr float kGentlePeak = 0.5f;
// Heard: a mean level above -60 dB of full scale.
constexpr float kHeardRms = 0.001f;
// Silence: nothing above -100 dB.
constexpr float kSilence = 1e-5f;

struct TToolCase {
  std::string Name;
  TToolSound Kind;
};

class ToolSoundTest : public testing::TestWithParam<TToolCase> {};

// Each tool's sound while the hand moves at a brisk pace (and, for the fill and the shapes, at
// the release): heard, gentle, and over soon after the release.
TEST_P(ToolSoundTest, IsHeardGentleAndEndsAfterTheRelease) {
  TSynth synth;
  TRendered sound = Stroke(synth, GetParam().Kind, 0.5f, 12, 30);
  synth.Post(End());
  sound.Append(RenderBuffers(synth, 20));
  EXPECT_GT(sound.Rms(0), kHeardRms);
  EXPECT_GT(sound.Rms(1), kHeardRms);
  EXPECT_LT(sound.Peak(), kGentlePeak);
  EXPECT_LT(RenderBuffers(synth, 100).Tail(kFrames).Peak(), kSilence) << "still sounding a second after the release";
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolSoundTest,
                         testing::Values(TToolCase{"Scratch", TToolSound::Scratch}, TToolCase{"Hiss", TToolSound::Hiss},
                                         TToolCase{"Rub", TToolSound::Rub}, TToolCase{"Bloop", TToolSound::Bloop},
                                         TToolCase{"Tone", TToolSound::Tone}),
                         [](const auto& info) { return info.param.Name; });

struct TCueCase {
  std::string Name;
  TCue Cue;
};

class CueSoundTest : public testing::TestWithParam<TCueCase> {};

TEST_P(CueSoundTest, IsHeardGentleAndEnds) {
  TSynth synth;
  synth.Post(Cue(GetParam().Cue, 0.5f, 0.5f));
  const TRendered sound = RenderBuffers(synth, 120);
  EXPECT_GT(sound.Rms(0), kHeardRms / 4);
  EXPECT_LT(sound.Peak(), kGentlePeak);
  EXPECT_GT(sound.Peak(), 0.02f);
  EXPECT_LT(sound.Tail(kFrames).Peak(), kSilence) << "still sounding after a second";
}

INSTANTIATE_TEST_SUITE_P(Cues, CueSoundTest,
                         testing::Values(TCueCase{"Crumple", TCue::Crumple}, TCueCase{"Swish", TCue::Swish},
                                         TCueCase{"Note", TCue::Note}, TCueCase{"Whoosh", TCue::Whoosh},
                                         TCueCase{"Shutter", TCue::Shutter}, TCueCase{"Pop", TCue::Pop},
                                         TCueCase{"Click", TCue::Click}, TCueCase{"Bloop", TCue::Bloop}),
                         [](const auto& info) { return info.param.Name; });

TEST(SynthTest, IsSilentWithNothingPosted) {
  TSynth synth;
  EXPECT_EQ(RenderBuffers(synth, 10).Peak(), 0.0f);
}

// The hand stops with the button still down: the strokes' sounds fade out within a few buffers
// and stay silent.
TEST(SynthTest, AStillPointerIsSilent) {
  for (TToolSound kind : {TToolSound::Scratch, TToolSound::Hiss, TToolSound::Rub}) {
    TSynth synth;
    const TRendered moving = Stroke(synth, kind, 0.5f, 20, 20);
    ASSERT_GT(moving.Rms(0), kHeardRms);
    const TRendered still = RenderBuffers(synth, 40);  // held, no moves
    EXPECT_LT(still.Tail(20 * kFrames).Peak(), kSilence) << static_cast<int>(kind);
    // And it sounds again when the hand moves on.
    EXPECT_GT(Stroke(synth, kind, 0.5f, 20, 10).Rms(0), kHeardRms);
  }
}

// The pen's touch on the paper: a press alone is heard briefly, also a tap released before the
// next buffer.
TEST(SynthTest, APressAloneIsHeardBriefly) {
  for (bool tap : {false, true}) {
    TSynth synth;
    synth.Post(Start(TToolSound::Scratch));
    if (tap) synth.Post(End());
    const TRendered touch = RenderBuffers(synth, 4);
    EXPECT_GT(touch.Peak(), 0.001f) << tap;
    EXPECT_LT(RenderBuffers(synth, 40).Tail(kFrames).Peak(), kSilence) << tap;
  }
}

// A faster hand is louder and brighter (more zero crossings of the band-passed noise).
TEST(SynthTest, SpeedMakesTheScratchLouderAndBrighter) {
  TSynth slow, fast;
  const TRendered gentle = Stroke(slow, TToolSound::Scratch, 0.5f, 3, 40).Tail(20 * kFrames);
  const TRendered brisk = Stroke(fast, TToolSound::Scratch, 0.5f, 20, 40).Tail(20 * kFrames);
  EXPECT_GT(brisk.Rms(0), 1.5f * gentle.Rms(0));
  EXPECT_GT(brisk.CrossingsPerSecond(), 1.3f * gentle.CrossingsPerSecond());
}

// Where the pointer is across the screen is where the sound is.
TEST(SynthTest, PanningFollowsThePointer) {
  struct TCase {
    float Pan;
    int LouderChannel;
  };
  for (const TCase& c : {TCase{0.9f, 1}, TCase{0.1f, 0}}) {
    TSynth strokeSynth, cueSynth;
    const TRendered stroke = Stroke(strokeSynth, TToolSound::Scratch, c.Pan, 15, 30).Tail(20 * kFrames);
    EXPECT_GT(stroke.Rms(c.LouderChannel), 2 * stroke.Rms(1 - c.LouderChannel)) << c.Pan;
    cueSynth.Post(Cue(TCue::Note, c.Pan, 0.5f));
    const TRendered note = RenderBuffers(cueSynth, 20);
    EXPECT_GT(note.Rms(c.LouderChannel), 2 * note.Rms(1 - c.LouderChannel)) << c.Pan;
  }
}

// The shape's tone rises as the shape grows; the palette's note rises with the colour's place.
TEST(SynthTest, ShapeSizeAndPalettePlaceRaiseThePitch) {
  TSynth small, large;
  const float smallPitch = Stroke(small, TToolSound::Tone, 0.5f, 20, 30).Tail(10 * kFrames).CrossingsPerSecond();
  const float largePitch = Stroke(large, TToolSound::Tone, 0.5f, 400, 30).Tail(10 * kFrames).CrossingsPerSecond();
  EXPECT_GT(largePitch, 1.7f * smallPitch);
  float last = 0;
  for (float place : {0.0f, 0.3f, 0.6f, 1.0f}) {
    TSynth synth;
    synth.Post(Cue(TCue::Note, 0.5f, place));
    const float pitch = RenderBuffers(synth, 8).CrossingsPerSecond();
    EXPECT_GT(pitch, last * 1.1f) << place;
    last = pitch;
  }
}

// Rainbow and multi-pen lay a shimmer over the plain sound: the same tone with high partials
// added (the tone itself is the same sample for sample, so the difference is the shimmer).
TEST(SynthTest, ShimmerAddsHighPartialsToThePlainSound) {
  TSynth plain, shimmering;
  const TRendered plainTone = Stroke(plain, TToolSound::Tone, 0.5f, 50, 20, false);
  TRendered shimmer = Stroke(shimmering, TToolSound::Tone, 0.5f, 50, 20, true);
  ASSERT_EQ(shimmer.Samples.size(), plainTone.Samples.size());
  for (std::size_t i = 0; i < shimmer.Samples.size(); ++i) shimmer.Samples[i] -= plainTone.Samples[i];
  EXPECT_GT(shimmer.Rms(0), 0.1f * plainTone.Rms(0));
  EXPECT_GT(shimmer.CrossingsPerSecond(), 4 * plainTone.CrossingsPerSecond());
}

// Every voice at once, at full speed and with shimmer, again and again: the limiter keeps every
// sample under its ceiling, below full scale.
TEST(SynthTest, NoSampleReachesFullScaleWithEveryVoiceAtOnce) {
  TSynth synth;
  TRendered all;
  for (int round = 0; round < 10; ++round) {
    for (int v = 0; v < TSynth::kGestureVoices; ++v) {
      synth.Post(Start(v ? TToolSound::Tone : TToolSound::Rub, 1.0f, true));
      synth.Post(Move(1.0f, 5000));
    }
    for (int c = 0; c < TSynth::kCueVoices; ++c) synth.Post(Cue(static_cast<TCue>(c % kCueCount), 1.0f, 1.0f));
    synth.Post(End(1.0f));
    all.Append(RenderBuffers(synth, 3));
  }
  EXPECT_GT(all.Peak(), 0.1f);
  EXPECT_LE(all.Peak(), TLimiter::kCeiling);
}

TEST(LimiterTest, HoldsLoudInputUnderTheCeilingAndLetsQuietInputThrough) {
  TLimiter limiter;
  limiter.Init(kRate);
  float loud[2 * 64], quiet[2 * 64];
  for (int i = 0; i < 128; ++i) {
    loud[i] = i % 2 ? -3.0f : 2.5f;
    quiet[i] = 0.25f;
  }
  limiter.Process(loud, 64);
  for (float s : loud) EXPECT_LE(std::fabs(s), TLimiter::kCeiling + 1e-6f);
  TLimiter fresh;
  fresh.Init(kRate);
  fresh.Process(quiet, 64);
  for (float s : quiet) EXPECT_FLOAT_EQ(s, 0.25f);
}

TEST(EventRingTest, KeepsOrderAndRefusesWhenFull) {
  TEventRing<int, 4> ring;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(ring.Push(i));
  EXPECT_FALSE(ring.Push(99));
  int item = -1;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(ring.Pop(item));
    EXPECT_EQ(item, i);
  }
  EXPECT_FALSE(ring.Pop(item));
  // Around the end of its storage and back.
  for (int i = 10; i < 16; ++i) {
    EXPECT_TRUE(ring.Push(i));
    ASSERT_TRUE(ring.Pop(item));
    EXPECT_EQ(item, i);
  }
}

}  // namespace
