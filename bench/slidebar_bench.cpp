// The cost of moving a slide button bar's hot frame from one button to the next: the frame drawn
// by itself (the old button's cell copied back from the picture, the new one framed), and the
// whole mouse move that causes it (dispatch, frame, present of the two cells) on the headless
// window system. The limit is a memcpy of the two cells' pixels, on buffers larger than the caches.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "RatioTable.h"
#include "controls/sliding/SlideButtonBar.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace {

constexpr int Cell = 48, Buttons = 12;

// A form with a fully open bar of Buttons 48 x 48 buttons, the pointer on it.
struct TOpenBar {
  THeadlessBackend* Headless;
  TForm* Form;
  TSlideButtonBar* Bar;
  TOpenBar() {
    auto backend = std::make_unique<THeadlessBackend>(1920, 1080);
    Headless = backend.get();
    Application->Initialize(std::move(backend));
    Form = new TForm(Application);
    Form->SetBounds(0, 0, 1920, 1080);
    Bar = new TSlideButtonBar(Form);
    Bar->SetParent(Form);
    TBitmap strip(Cell * (Buttons + 1), Cell);
    for (int i = 0; i <= Buttons; ++i) {
      strip.Canvas().Brush.Color = RGB(20 * i, 255 - 20 * i, 128);
      strip.Canvas().FillRect(Bounds(i * Cell, 0, Cell, Cell));
    }
    Bar->SetBitmap(strip);
    Bar->SetButtonCount(Buttons + 1);
    Bar->StepOut = 10000;
    Bar->SetBounds(100, 100, Cell, Cell);
    Form->Show();
    Headless->MouseMove(Form->WindowId(), 110, 110);
    for (int i = 0; i < 10 && Bar->Width() < strip.Width(); ++i) {
      Headless->AdvanceTime(Bar->Interval());
      Application->ProcessMessages();
      Application->ProcessMessages();
    }
  }
  ~TOpenBar() { Application->Shutdown(); }
};

void BM_HotFrameDraw(benchmark::State& state) {
  TOpenBar f;
  int i = 0;
  for (auto _ : state) {
    f.Bar->SelectRowByKey(1 + (i++ % (Buttons - 1)));
  }
}
BENCHMARK(BM_HotFrameDraw);

void BM_HotFrameMouseMove(benchmark::State& state) {
  TOpenBar f;
  if (f.Bar->Width() != Cell * (Buttons + 1)) {
    state.SkipWithError("the bar did not open");
    return;
  }
  int i = 0;
  for (auto _ : state) {
    const int button = 1 + (i++ % (Buttons - 1));
    f.Headless->MouseMove(f.Form->WindowId(), 100 + button * Cell + Cell / 2, 120);
    Application->ProcessMessages();
  }
}
BENCHMARK(BM_HotFrameMouseMove);

void BM_MemcpyTwoCells(benchmark::State& state) {
  constexpr int W = 3840, H = 2160;
  std::vector<TPixel> from(static_cast<std::size_t>(W) * H, 1), to(from.size());
  int i = 0;
  for (auto _ : state) {
    const int x = (i * 97) % (W - 2 * Cell), y = (i * 61) % (H - Cell);
    for (int row = 0; row < Cell; ++row) {
      const std::size_t at = static_cast<std::size_t>(y + row) * W + x;
      std::memcpy(&to[at], &from[at], 2 * Cell * sizeof(TPixel));
    }
    benchmark::DoNotOptimize(to.data());
    ++i;
  }
}
BENCHMARK(BM_MemcpyTwoCells);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  TRatioTable table(reporter.CpuTimes, 34, 22);
  const double limit = table.Time("BM_MemcpyTwoCells");
  table.Row("hot frame drawn", "memcpy of two cells", table.Time("BM_HotFrameDraw"), limit, 0);
  table.Row("mouse move to the next button", "memcpy of two cells", table.Time("BM_HotFrameMouseMove"), limit, 0);
  benchmark::Shutdown();
  return 0;
}
