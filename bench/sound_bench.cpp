// The cost of the sound. On the user-interface thread: pen moves through the main window's real
// handlers (headless screen, 1920 x 1080, the start's pen width) with the sound playing beside
// the same moves silent, in alternating rounds of thread CPU time (and the same with both turns
// silent, which shows the measurement's own spread); and the sound's own part of a move alone
// (the event made and posted). The sound plays on SDL's dummy output, whose thread mixes in real
// time as a sound card's would. On the audio thread: the mixer's time for one 512-frame buffer,
// every voice sounding at once and one pen stroke, beside the buffer's duration at 48 kHz. And
// the latency from a press posted by the user-interface thread to its first sample, with the
// mixer paced like a device, in buffers.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchWindow.h"
#include "bench/PenPath.h"
#include "bench/RatioTable.h"
#include "platform/audio/EventRing.h"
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
  TSession() : TBenchWindow("sound_bench_", 1920, 1080) { Click(Form().ToolButton("BtnPen")); }
  std::unique_ptr<TSound> FSound;
};

// The user-interface thread's CPU time for pen moves of 20 pixels across the drawing, the button
// held, in rounds that take turns silent and with the sound, so that the machine's other load
// falls on both alike. The median of the rounds' ratios, and each mode's time per move.
struct TPenMoveCost {
  double Silent = 0, WithSound = 0, Ratio = 0;
};
double ThreadCpuMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}
// With Control set both turns are silent: the ratio then shows the measurement's own spread.
TPenMoveCost PenMoveCost(int rounds, int movesPerRound, bool Control) {
  TSession& s = TSession::Get();
  s.SetSound(true);
  if (!s.HasSound()) return {};
  TPenPath path(s.Area().Width(), s.Area().Height());
  std::vector<double> ratios;
  TPenMoveCost cost;
  for (int round = 0; round < rounds; ++round) {
    double times[2] = {0, 0};
    for (const bool sound : {round % 2 == 0, round % 2 != 0}) {
      s.SetSound(sound && !Control);
      s.Down(path.Current());
      const double start = ThreadCpuMicroseconds();
      for (int m = 0; m < movesPerRound; ++m) s.Move(path.Next());
      times[sound] = (ThreadCpuMicroseconds() - start) / movesPerRound;
      s.Up(path.Current());
    }
    ratios.push_back(times[1] / times[0]);
    cost.Silent += times[0] / rounds;
    cost.WithSound += times[1] / rounds;
  }
  s.SetSound(false);
  std::sort(ratios.begin(), ratios.end());
  cost.Ratio = ratios[ratios.size() / 2];
  return cost;
}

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

// What a pen move adds on the user-interface thread with the sound on, alone: the move's event
// made and posted, and taken off the queue again (the audio thread's part, counted here too, so
// that the figure is an upper bound), per move.
void PostGestureMove(benchmark::State& state) {
  TSynth synth;
  TEventRing<TSoundEvent, 256> ring;
  TSoundEvent taken;
  int x = 0;
  for (auto _ : state) {
    for (int i = 0; i < 128; ++i) {
      const float dx = static_cast<float>(++x % 7), dy = 3;
      ring.Push(MoveEvent(std::sqrt(dx * dx + dy * dy)));
    }
    while (ring.Pop(taken)) benchmark::DoNotOptimize(taken);
  }
  state.SetItemsProcessed(state.iterations() * 128);
}

BENCHMARK(PostGestureMove);
BENCHMARK(MixBufferEveryVoice);
BENCHMARK(MixBufferPenStroke);

// The latency from a press posted on this thread to its first sample, with the mixer on a thread
// of its own paced at the buffer rate as a device pulls buffers: the first sample's time is when
// the buffer holding it is done, plus its place in that buffer. In buffers of 512 frames.
struct TLatency {
  double Mean = 0, Worst = 0;
  int LatestFrame = 0;  // the latest frame of its buffer a press's first sample fell on
};
TLatency PressLatency(int presses) {
  using TClock = std::chrono::steady_clock;
  TSynth synth;
  std::atomic<bool> stop{false};
  std::atomic<std::int64_t> heardAt{0};  // nanoseconds since the clock's start; 0 before
  std::atomic<int> heardFrame{0};
  std::thread device([&] {
    std::vector<float> out(2 * kFrames);
    auto next = TClock::now();
    const auto period = std::chrono::nanoseconds(static_cast<std::int64_t>(kBufferMicroseconds * 1000));
    while (!stop.load()) {
      synth.Render(out.data(), kFrames);
      const auto done = TClock::now();
      for (int i = 0; i < kFrames; ++i)
        if (out[2 * i] != 0 || out[2 * i + 1] != 0) {
          if (heardAt.load() == 0) {
            heardFrame = i;
            heardAt = (done + std::chrono::nanoseconds(static_cast<std::int64_t>(i * 1e9 / TSound::kSampleRate)))
                          .time_since_epoch()
                          .count();
          }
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
    // A press never heard would show as the worst figure, not hang the benchmark.
    while (heardAt.load() == 0 && TClock::now() - posted < std::chrono::seconds(2)) std::this_thread::yield();
    if (heardAt.load() == 0) heardAt = (posted + std::chrono::seconds(2)).time_since_epoch().count();
    const double buffers =
        static_cast<double>(heardAt.load() - posted.time_since_epoch().count()) / 1000.0 / kBufferMicroseconds;
    latency.Mean += buffers / presses;
    latency.Worst = std::max(latency.Worst, buffers);
    latency.LatestFrame = std::max(latency.LatestFrame, heardFrame.load());
  }
  stop = true;
  device.join();
  return latency;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const TRatioTable table(reporter.CpuTimes, 40, 34);
  table.Row("mix a buffer, every voice at once", "the buffer's duration (512 / 48 kHz)",
            table.Time("MixBufferEveryVoice"), kBufferMicroseconds, 0.1);
  table.Row("mix a buffer, one pen stroke", "the buffer's duration (512 / 48 kHz)", table.Time("MixBufferPenStroke"),
            kBufferMicroseconds, 0.1);
  const TPenMoveCost control = PenMoveCost(40, 256, true);
  std::printf("pen move silent beside the same move silent (the measurement's spread): %.3fx\n", control.Ratio);
  const TPenMoveCost pen = PenMoveCost(40, 256, false);
  std::printf("pen move, user-interface CPU: %.2f us silent, %.2f us with the sound\n", pen.Silent, pen.WithSound);
  std::printf("pen move with the sound beside the same move silent (median of 40 rounds): %.3fx (target 1.05x) %s\n",
              pen.Ratio, pen.Ratio <= 1.05 ? "ok" : "MISSED");
  // The sound's own share, measured alone: its post (with the queue's take) per move beside the
  // silent move.
  const double post = table.Time("PostGestureMove") / 128;
  if (pen.Silent > 0 && post > 0)
    std::printf("pen move plus its sound event (%.3f us) beside the silent move: %.3fx (target 1.05x) %s\n", post,
                (pen.Silent + post) / pen.Silent, (pen.Silent + post) / pen.Silent <= 1.05 ? "ok" : "MISSED");
  const TLatency latency = PressLatency(30);
  std::printf("press posted to its first sample, mean: %.2fx of a buffer\n", latency.Mean);
  std::printf("press posted to its first sample, worst of 30: %.2fx of a buffer (target 1 buffer plus the mixing)\n",
              latency.Worst);
  std::printf("a press's first sample in its buffer: frame %d at the latest (of %d)\n", latency.LatestFrame, kFrames);
  benchmark::Shutdown();
  return 0;
}
