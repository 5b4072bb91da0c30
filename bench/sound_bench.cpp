// The cost of the sound. On the user-interface thread: a pen move through the main window's real
// handlers (headless screen, 1920 x 1080, the start's pen width) with the sound playing beside
// the same move silent; the sound plays on SDL's dummy output, whose thread mixes in real time
// as a sound card's would. On the audio thread: the mixer's time for one 512-frame buffer, with
// every voice sounding at once and with one pen stroke, beside the buffer's own duration at 48
// kHz. And the latency from a press posted by the user-interface thread to its first sample,
// with the mixer paced like a device, in buffers.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchWindow.h"
#include "bench/PenPath.h"
#include "bench/RatioTable.h"
#include "platform/audio/Sound.h"
#include "platform/audio/Synth.h"
#include "platform/ui/SpeedButton.h"

namespace {

constexpr int kFrames = TSound::kBufferFrames;
constexpr double kBufferMicroseconds = 1e6 * kFrames / TSound::kSampleRate;

class TSession : public TBenchWindow {
 public:
  static TSession& Get() {
    static TSession session;
    return session;
  }
  // The sound playing (true) or the program silent, as started with --quiet.
  void SetSound(bool On) {
    if (On && !FSound) {
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      std::string error;
      FSound = TSound::Open(error);
      if (!FSound) std::fprintf(stderr, "no dummy audio output: %s\n", error.c_str());
    }
    Sound = On ? FSound.get() : nullptr;
  }
  bool HasSound() const { return FSound != nullptr; }

 private:
  TSession() : TBenchWindow("sound_bench_", 1920, 1080) { Click(Form().BtnPen()); }
  std::unique_ptr<TSound> FSound;
};

// Pen moves of 20 pixels across the drawing, the button held.
void PenMoves(benchmark::State& state, bool sound) {
  TSession& s = TSession::Get();
  s.SetSound(sound);
  if (sound && !s.HasSound()) {
    state.SkipWithError("no audio output");
    return;
  }
  TPenPath path(s.Area().Width(), s.Area().Height());
  s.Down(path.Current());
  for (auto _ : state) s.Move(path.Next());
  s.Up(path.Current());
  s.SetSound(false);
}
void PenMoveSoundOff(benchmark::State& state) { PenMoves(state, false); }
void PenMoveSoundOn(benchmark::State& state) { PenMoves(state, true); }

TSoundEvent StartEvent(TToolSound kind, bool shimmer) {
  return {.Type = TSoundEvent::GestureStart, .Kind = static_cast<std::uint8_t>(kind), .Shimmer = shimmer, .Pan = 0.7f};
}
TSoundEvent MoveEvent(float value) { return {.Type = TSoundEvent::GestureMove, .Pan = 0.7f, .Value = value}; }
TSoundEvent CueEvent(int cue) {
  return {.Type = TSoundEvent::PlayCue, .Kind = static_cast<std::uint8_t>(cue % kCueCount), .Pan = 0.3f, .Value = 0.5f};
}

// Every voice sounding: both gesture voices (a rub fading, a tone held, both shimmering) and all
// cue voices, restarted every few buffers so that none falls silent.
void MixBufferEveryVoice(benchmark::State& state) {
  TSynth synth;
  std::vector<float> out(2 * kFrames);
  int buffer = 0;
  for (auto _ : state) {
    if (buffer % 8 == 0) {
      synth.Post(StartEvent(TToolSound::Rub, true));
      synth.Post(MoveEvent(40));
      synth.Post(StartEvent(TToolSound::Tone, true));
      for (int c = 0; c < TSynth::kCueVoices; ++c) synth.Post(CueEvent(c));
    }
    synth.Post(MoveEvent(300));
    synth.Render(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
    ++buffer;
  }
}

// One pen stroke: the scratch alone.
void MixBufferPenStroke(benchmark::State& state) {
  TSynth synth;
  std::vector<float> out(2 * kFrames);
  synth.Post(StartEvent(TToolSound::Scratch, false));
  for (auto _ : state) {
    synth.Post(MoveEvent(15));
    synth.Render(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
}

BENCHMARK(PenMoveSoundOff)->Repetitions(5);
BENCHMARK(PenMoveSoundOn)->Repetitions(5);
BENCHMARK(MixBufferEveryVoice);
BENCHMARK(MixBufferPenStroke);

// The latency from a press posted on this thread to its first sample, with the mixer on a thread
// of its own paced at the buffer rate as a device pulls buffers: the first sample's time is when
// the buffer holding it is done, plus its place in that buffer. In buffers of 512 frames.
struct TLatency {
  double Mean = 0, Worst = 0;
};
TLatency PressLatency(int presses) {
  using TClock = std::chrono::steady_clock;
  TSynth synth;
  std::atomic<bool> stop{false};
  std::atomic<std::int64_t> heardAt{0};  // nanoseconds since the clock's start; 0 before
  std::thread device([&] {
    std::vector<float> out(2 * kFrames);
    auto next = TClock::now();
    const auto period = std::chrono::nanoseconds(static_cast<std::int64_t>(kBufferMicroseconds * 1000));
    while (!stop.load()) {
      synth.Render(out.data(), kFrames);
      const auto done = TClock::now();
      for (int i = 0; i < kFrames; ++i)
        if (out[2 * i] != 0 || out[2 * i + 1] != 0) {
          if (heardAt.load() == 0)
            heardAt = (done + std::chrono::nanoseconds(static_cast<std::int64_t>(i * 1e9 / TSound::kSampleRate)))
                          .time_since_epoch()
                          .count();
          break;
        }
      next += period;
      std::this_thread::sleep_until(next);
    }
  });
  TLatency latency;
  for (int p = 0; p < presses; ++p) {
    // Between presses the voice falls silent again; a press lands anywhere within a buffer.
    std::this_thread::sleep_for(std::chrono::milliseconds(400 + 3 * (p % 7)));
    heardAt = 0;
    const auto posted = TClock::now();
    synth.Post(StartEvent(TToolSound::Scratch, false));
    synth.Post({.Type = TSoundEvent::GestureEnd, .Pan = 0.7f});
    while (heardAt.load() == 0) std::this_thread::yield();
    const double buffers =
        static_cast<double>(heardAt.load() - posted.time_since_epoch().count()) / 1000.0 / kBufferMicroseconds;
    latency.Mean += buffers / presses;
    latency.Worst = std::max(latency.Worst, buffers);
  }
  stop = true;
  device.join();
  return latency;
}

// The median of a benchmark's repetitions, by its plain name.
class TMedianReporter : public TRatioReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    TRatioReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        CpuTimes[run.run_name.function_name] = run.GetAdjustedCPUTime() * 1e-3;
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TMedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const TRatioTable table(reporter.CpuTimes, 40, 34);
  table.Row("pen move, sound on (user-interface CPU)", "the same move, silent", table.Time("PenMoveSoundOn"),
            table.Time("PenMoveSoundOff"), 1.05);
  table.Row("mix a buffer, every voice at once", "the buffer's duration (512 / 48 kHz)",
            table.Time("MixBufferEveryVoice"), kBufferMicroseconds, 0.1);
  table.Row("mix a buffer, one pen stroke", "the buffer's duration (512 / 48 kHz)", table.Time("MixBufferPenStroke"),
            kBufferMicroseconds, 0.1);
  const TLatency latency = PressLatency(30);
  std::printf("press posted to its first sample, mean: %.2fx of a buffer\n", latency.Mean);
  std::printf("press posted to its first sample, worst of 30: %.2fx of a buffer (target 1 buffer plus the mixing)\n",
              latency.Worst);
  benchmark::Shutdown();
  return 0;
}
