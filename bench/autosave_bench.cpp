// Saving in the background while the child draws, on a 3840 x 2160 screen: the pen move with a
// background save always in flight (the writer encoding and writing the whole drawing over and
// over) beside the pen move alone and the pen segment into one bitmap, and the part of a save
// that runs on the user-interface thread (the snapshot) beside one memcpy of the drawing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/BenchWindow.h"
#include "bench/PenPath.h"
#include "bench/RatioTable.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Application.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "workspace/AutoSave.h"
#include "workspace/FTikoDaub.h"

namespace {

constexpr int kScreenWidth = 3840, kScreenHeight = 2160;
constexpr std::size_t kRingBytes = std::size_t(256) << 20;

class TSession : public TBenchWindow {
 public:
  static TSession& Get() {
    static TSession session;
    return session;
  }

 private:
  // The clock stands still unless a benchmark moves it.
  TSession() : TBenchWindow("autosave_bench_", kScreenWidth, kScreenHeight, 1, false) {}
};

// Pen moves at width 180; with saving, the clock jumps half a minute before each move, so every
// move finds its drawing unsaved for too long and starts a save whenever the writer is free.
void PenMove(benchmark::State& state, bool saving) {
  TSession& s = TSession::Get();
  TFormTikoDaub& f = s.Form();
  s.Click(f.ToolButton("BtnPen"));
  s.Click(f.BtnWidth60());
  TPenPath path(f.PaintBox()->Width(), f.PaintBox()->Height());
  const unsigned savesBefore = f.AutoSave()->SavesDone();
  s.Down(path.Current());
  for (auto _ : state) {
    if (saving) s.Backend().AdvanceTime(TAutoSave::kLongestUnsavedMs);
    s.Move(path.Next());
  }
  s.Up(path.Current());
  f.AutoSave()->WaitIdle();
  state.counters["saves"] = f.AutoSave()->SavesDone() - savesBefore;
}
void PenMove180(benchmark::State& state) { PenMove(state, false); }
void PenMove180WhileSaving(benchmark::State& state) { PenMove(state, true); }

void PenSegment180(benchmark::State& state) {
  TFormTikoDaub& f = TSession::Get().Form();
  TBitmap bitmap(f.DrawBitmap()->Width(), f.DrawBitmap()->Height());
  TCanvas& c = bitmap.Canvas();
  c.Pen.Width = 180;
  c.Pen.Color = clBlack;
  TPenPath path(bitmap.Width(), bitmap.Height() - 26);
  c.MoveTo(path.Current().X, path.Current().Y);
  for (auto _ : state) {
    const TPoint p = path.Next();
    c.LineTo(p.X, p.Y);
  }
}

// What starting a save costs the user-interface thread: the snapshot and handing it over.
void SaveStart(benchmark::State& state) {
  TSession& s = TSession::Get();
  TFormTikoDaub& f = s.Form();
  for (auto _ : state) {
    state.PauseTiming();
    f.AutoSave()->WaitIdle();
    f.DrawingChanging();  // the oldest unsaved change, now
    s.Backend().AdvanceTime(TAutoSave::kLongestUnsavedMs);
    state.ResumeTiming();
    f.DrawingChanging();  // half a minute later: the save starts here
  }
  f.AutoSave()->WaitIdle();
}

std::size_t DrawingPixels() {
  TFormTikoDaub& f = TSession::Get().Form();
  return std::size_t(f.DrawBitmap()->Width()) * f.DrawBitmap()->Height();
}

void MemcpyDrawing(benchmark::State& state) {
  const std::size_t pixels = DrawingPixels();
  const std::size_t count = std::max<std::size_t>(2, kRingBytes / (pixels * 4));
  std::vector<std::vector<TPixel>> src(count, std::vector<TPixel>(pixels, 0xFF123456u)), dst = src;
  std::size_t i = 0;
  for (auto _ : state) {
    std::memcpy(dst[i].data(), src[i].data(), pixels * 4);
    benchmark::DoNotOptimize(dst[i].data());
    i = (i + 1) % src.size();
  }
}

BENCHMARK(PenMove180);
BENCHMARK(PenMove180WhileSaving);
BENCHMARK(PenSegment180);
BENCHMARK(SaveStart)->Unit(benchmark::kMillisecond);
BENCHMARK(MemcpyDrawing)->Unit(benchmark::kMillisecond);

void PrintRatios(const std::map<std::string, double>& t) {
  const TRatioTable table(t, 40, 30);
  auto time = [&](const std::string& name) { return table.Time(name); };
  table.Row("pen move 180, a save always in flight", "pen segment into one bitmap", time("PenMove180WhileSaving"),
            time("PenSegment180"), 2.0);
  table.Row("pen move 180, no save", "pen segment into one bitmap", time("PenMove180"), time("PenSegment180"), 2.0);
  table.Row("pen move 180, a save always in flight", "pen move 180, no save", time("PenMove180WhileSaving"),
            time("PenMove180"), 0);
  table.Row("save start on the UI thread (snapshot)", "memcpy of the drawing", time("SaveStart"), time("MemcpyDrawing"),
            1.0);
  TFormTikoDaub& f = TSession::Get().Form();
  std::printf("(drawing %d x %d)\n", f.DrawBitmap()->Width(), f.DrawBitmap()->Height());
}

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv, [](const TRatioReporter& reporter) {
    // Times of the measuring thread: the writer's own work is what runs beside it, not in it.
    PrintRatios(reporter.CpuTimes);
  });
}
