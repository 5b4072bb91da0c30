// The cost of the toolkit's per-event work against a drawing operation the program does on every
// mouse move (a width-180 pen segment on a 3840 x 2160 bitmap): dispatching one mouse move to a
// paint box, and presenting a 32 x 32 dirty rectangle, headless and on SDL (when a display is
// there). Beside them: memcpy of the same 32 x 32 rows and memset of the whole bitmap, on
// buffers larger than the caches.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/SdlBackend.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/PaintBox.h"

namespace {

constexpr int kBigW = 3840, kBigH = 2160;

struct THeadlessForm {
  THeadlessBackend* Headless;
  TForm* Form;
  TPaintBox* Box;
  THeadlessForm() {
    auto backend = std::make_unique<THeadlessBackend>(1920, 1080);
    Headless = backend.get();
    Application->Initialize(std::move(backend));
    Form = new TForm(Application);
    Form->SetBounds(0, 0, 1920, 1080);
    Box = new TPaintBox(Form);
    Box->SetParent(Form);
    Box->SetAlign(alClient);
    Box->OnMouseMove = [](TObject*, TShiftState, int, int) {};
    Form->Show();
    Application->ProcessMessages();
  }
  ~THeadlessForm() { Application->Shutdown(); }
};

void BM_MouseMoveDispatch(benchmark::State& state) {
  THeadlessForm f;
  int i = 0;
  for (auto _ : state) {
    f.Headless->MouseMove(f.Form->WindowId(), 100 + (i & 255), 100 + ((i >> 8) & 255));
    Application->ProcessMessages();
    ++i;
  }
}
BENCHMARK(BM_MouseMoveDispatch);

void BM_Present32x32Headless(benchmark::State& state) {
  THeadlessForm f;
  int i = 0;
  for (auto _ : state) {
    int x = (i * 97) % (1920 - 32), y = (i * 61) % (1080 - 32);
    f.Form->NoteDrawn(Bounds(x, y, 32, 32));
    f.Form->PresentPending();
    ++i;
  }
}
BENCHMARK(BM_Present32x32Headless);

void BM_Present32x32Sdl(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display");
    return;
  }
  TSdlBackend sdl;
  TWindowId w = sdl.CreateWindow({.Title = "bench", .Bounds = Bounds(0, 0, 1280, 720)});
  sdl.ShowWindow(w, true);
  TBitmap backing(1280, 720);
  TBackendEvent e;
  while (sdl.WaitEvent(e, 50)) {
  }
  sdl.Present(w, backing, backing.BoundsRect());  // the window surface is made at the first present
  int i = 0;
  for (auto _ : state) {
    int x = (i * 97) % (1280 - 32), y = (i * 61) % (720 - 32);
    sdl.Present(w, backing, Bounds(x, y, 32, 32));
    ++i;
  }
  sdl.DestroyWindow(w);
}
BENCHMARK(BM_Present32x32Sdl)->UseRealTime();

void BM_PenSegmentWidth180(benchmark::State& state) {
  TBitmap bitmap(kBigW, kBigH);
  TCanvas& c = bitmap.Canvas();
  c.Pen.Width = 180;
  c.Pen.Color = clBlue;
  int i = 0;
  for (auto _ : state) {
    int x = 200 + (i * 37) % (kBigW - 400), y = 200 + (i * 53) % (kBigH - 400);
    c.MoveTo(x, y);
    c.LineTo(x + 12, y + 5);  // a typical distance between two mouse positions
    ++i;
  }
}
BENCHMARK(BM_PenSegmentWidth180);

void BM_Memcpy32x32Rows(benchmark::State& state) {
  std::vector<TPixel> from(static_cast<std::size_t>(kBigW) * kBigH, 1), to(from.size());
  int i = 0;
  for (auto _ : state) {
    int x = (i * 97) % (kBigW - 32), y = (i * 61) % (kBigH - 32);
    for (int row = 0; row < 32; ++row) {
      std::size_t at = static_cast<std::size_t>(y + row) * kBigW + x;
      std::memcpy(&to[at], &from[at], 32 * sizeof(TPixel));
    }
    benchmark::DoNotOptimize(to.data());
    ++i;
  }
}
BENCHMARK(BM_Memcpy32x32Rows);

void BM_MemsetBitmap3840x2160(benchmark::State& state) {
  std::vector<TPixel> pixels(static_cast<std::size_t>(kBigW) * kBigH);
  int v = 0;
  for (auto _ : state) {
    std::memset(pixels.data(), ++v, pixels.size() * sizeof(TPixel));
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pixels.size() * sizeof(TPixel)));
}
BENCHMARK(BM_MemsetBitmap3840x2160);

}  // namespace

BENCHMARK_MAIN();
