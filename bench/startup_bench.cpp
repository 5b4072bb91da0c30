// Start-up to an enabled main window, on the headless window system: the splash made and shown,
// the main window created (buffers, cursors, design pictures) and shown (thumbnails, defaults,
// the saved drawing), until the splash's one-second timer is armed. The one second itself is the
// splash's own wait and is not measured; the figure "vs_limit" is (work + 1000 ms) / 1000 ms,
// which must stay below 1.2. Beside it: memcpy of the drawing's bytes, measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchFolder.h"
#include "bench/MemcpyLimit.h"
#include "pictures/FSplit.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/ui/Application.h"
#include "platform/ui/Timer.h"
#include "workspace/FTikoDaub.h"

namespace {

constexpr int SplashWaitMs = 1000;

// A program folder of the benchmark's own, with an empty picture folder.
class TProgramFolder : public TBenchFolder {
 public:
  TProgramFolder() : TBenchFolder("td-bench-") { std::filesystem::create_directories(Path() / "Images"); }
};

// One start of the program up to the armed splash timer; returns the milliseconds it took.
double StartOnce(int screenWidth, int screenHeight) {
  Application->Initialize(std::make_unique<THeadlessBackend>(screenWidth, screenHeight));
  const auto start = std::chrono::steady_clock::now();
  FormSplit = new TFormSplit(nullptr);
  FormSplit->Show();
  Application->ProcessMessages();
  Application->Title = "Tiko Daub";
  Application->CreateForm(FormTikoDaub);
  FormTikoDaub->Show();  // runs FormShow, which arms the splash timer as its last step
  if (!FormSplit->Timer->Enabled()) throw std::logic_error("the splash timer was not armed");
  Application->ProcessMessages();  // the first paint of the main window
  const auto end = std::chrono::steady_clock::now();
  Application->Shutdown();
  FormTikoDaub = nullptr;
  FormSplit = nullptr;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

void Report(benchmark::State& state, double totalMs) {
  const double workMs = totalMs / static_cast<double>(state.iterations());
  state.counters["work_ms"] = workMs;
  state.counters["vs_limit"] = (workMs + SplashWaitMs) / SplashWaitMs;
}

void RunStarts(benchmark::State& state, int screenWidth, int screenHeight) {
  double total = 0;
  for (auto _ : state) {
    const double ms = StartOnce(screenWidth, screenHeight);
    total += ms;
    state.SetIterationTime(ms / 1000.0);
  }
  Report(state, total);
}

// The very first start of a process: font configuration, glyph caches and the like are cold.
void BM_StartFirstInProcess(benchmark::State& state) {
  TProgramFolder folder;
  RunStarts(state, 1024, 768);
}
BENCHMARK(BM_StartFirstInProcess)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartEmptyFolder(benchmark::State& state) {
  TProgramFolder folder;
  RunStarts(state, 1024, 768);
}
BENCHMARK(BM_StartEmptyFolder)->UseManualTime()->Unit(benchmark::kMillisecond);

// A 3840 x 2160 screen whose last run left a drawing of its size.
void BM_StartWith4kPicture(benchmark::State& state) {
  TProgramFolder folder;
  {
    TBitmap picture(3840, 2160);
    picture.Canvas().Brush.Color = clTeal;
    picture.Canvas().FillRect(Rect(100, 100, 3000, 2000));
    picture.SaveToFile(folder / "Picture.bmp");
  }
  RunStarts(state, 3840 + 163, 2160 + 68);
}
BENCHMARK(BM_StartWith4kPicture)->UseManualTime()->Unit(benchmark::kMillisecond);

// The physical reference: copying the 4k drawing's pixels once, from memory not in cache.
void BM_Memcpy4kDrawing(benchmark::State& state) {
  const std::size_t bytes = std::size_t{3840} * 2160 * 4;
  MemcpyOutOfCache(state, bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Memcpy4kDrawing)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
