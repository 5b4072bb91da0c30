// The pattern holder's two costs on a 1920 x 1080 screen: building the screen pattern from the
// 96 x 96 wood tile by doubling block copies (once per change of the tile), and one pattern
// panel's paint, a single block copy of a 300 x 1080 column into its form. Beside them: memcpy
// of the same bytes (the whole screen, and the column's rows), between buffers larger than the
// caches.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "controls/decor/PatternHolder.h"
#include "controls/decor/PatternTiles.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace {

constexpr int kScreenW = 1920, kScreenH = 1080;
constexpr int kColumnW = 300;

// A shown form covering a headless screen, with a holder of the wood tile.
struct TPatternForm {
  TForm* Form;
  TPatternHolder* Holder;
  TPatternForm() {
    Application->Initialize(std::make_unique<THeadlessBackend>(kScreenW, kScreenH));
    Form = new TForm(Application);
    Form->BorderStyle = bsNone;
    Form->SetBounds(0, 0, kScreenW, kScreenH);
    Form->AfterConstruction();
    Holder = new TPatternHolder(Form);
    TBitmap wood;
    LoadWoodResource(wood);
    Holder->SetPattern(wood);
    Form->Show();
    Application->ProcessMessages();
  }
  ~TPatternForm() { Application->Shutdown(); }
};

void BM_BuildScreenPattern(benchmark::State& state) {
  TPatternForm f;
  for (auto _ : state) {
    f.Holder->BuildScreenPattern(true);
    benchmark::DoNotOptimize(f.Holder->ScreenPattern().Bits());
  }
  state.SetBytesProcessed(state.iterations() * kScreenW * kScreenH * 4);
}
BENCHMARK(BM_BuildScreenPattern)->Unit(benchmark::kMillisecond);

void BM_MemcpyScreen(benchmark::State& state) {
  std::vector<TPixel> from(std::size_t(kScreenW) * kScreenH, 0xFF102030), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(TPixel));
    benchmark::DoNotOptimize(to.data());
  }
  state.SetBytesProcessed(state.iterations() * kScreenW * kScreenH * 4);
}
BENCHMARK(BM_MemcpyScreen)->Unit(benchmark::kMillisecond);

void BM_DrawPatternColumn(benchmark::State& state) {
  TPatternForm f;
  TCanvas& canvas = f.Form->Backing().Canvas();
  int i = 0;
  for (auto _ : state) {
    // A column at a different place each time, as panels of a form would be.
    const TRect r = Bounds((i * 331) % (kScreenW - kColumnW), 0, kColumnW, kScreenH);
    f.Holder->DrawPattern(f.Form, canvas, r);
    ++i;
  }
  state.SetBytesProcessed(state.iterations() * kColumnW * kScreenH * 4);
}
BENCHMARK(BM_DrawPatternColumn)->Unit(benchmark::kMicrosecond);

void BM_MemcpyColumnRows(benchmark::State& state) {
  std::vector<TPixel> from(std::size_t(kScreenW) * kScreenH, 0xFF102030), to(from.size());
  int i = 0;
  for (auto _ : state) {
    const int x = (i * 331) % (kScreenW - kColumnW);
    for (int y = 0; y < kScreenH; ++y)
      std::memcpy(&to[std::size_t(y) * kScreenW + x], &from[std::size_t(y) * kScreenW + x], kColumnW * sizeof(TPixel));
    benchmark::DoNotOptimize(to.data());
    ++i;
  }
  state.SetBytesProcessed(state.iterations() * kColumnW * kScreenH * 4);
}
BENCHMARK(BM_MemcpyColumnRows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
