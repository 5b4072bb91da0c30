// Label text with a warm glyph cache: TextOut of a 20-character label, with a clear and a solid
// brush, beside memset and memcpy of the label's cell. Every iteration moves to the next cell of
// a 4096 x 4096 bitmap (64 MiB), so neither the text nor the reference runs from cache.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

namespace {

constexpr int kSide = 4096;
const std::string kLabel = "Shift+Esc -> Quit 20";  // 20 characters

TBitmap& Surface() {
  static TBitmap bitmap(kSide, kSide);
  return bitmap;
}

void SetLabelFont(TCanvas& canvas) {
  canvas.Font.Name = "Comic Sans MS";
  canvas.Font.Height = -16;
  canvas.Font.Color = clYellow;
  canvas.Brush.Color = clNavy;
}

TSize LabelCell() {
  TCanvas& canvas = Surface().Canvas();
  SetLabelFont(canvas);
  return canvas.TextExtent(kLabel);
}

// Top-left corners of the label cells tiling the bitmap, visited in order.
class TCellWalk {
 public:
  explicit TCellWalk(TSize cell) : FCell(cell), FColumns(kSide / cell.cx), FCount(FColumns * (kSide / cell.cy)) {}
  TPoint Next() {
    const int i = FIndex;
    FIndex = (FIndex + 1) % FCount;
    return {i % FColumns * FCell.cx, i / FColumns * FCell.cy};
  }

 private:
  TSize FCell;
  int FColumns;
  int FCount;
  int FIndex = 0;
};

void SetCellBytes(benchmark::State& state, TSize cell) {
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(cell.cx) * cell.cy * sizeof(TPixel));
  state.counters["cell_px"] = cell.cx * cell.cy;
}

void BM_TextOut(benchmark::State& state) {
  const TSize cell = LabelCell();
  TCanvas& canvas = Surface().Canvas();
  canvas.Brush.Style = state.range(0) ? bsSolid : bsClear;
  TCellWalk walk(cell);
  canvas.TextOut(0, 0, kLabel);  // fills the glyph cache
  for (auto _ : state) {
    const TPoint p = walk.Next();
    canvas.TextOut(p.X, p.Y, kLabel);
    benchmark::ClobberMemory();
  }
  SetCellBytes(state, cell);
}
BENCHMARK(BM_TextOut)->ArgName("solid")->Arg(0)->Arg(1);

void BM_TextWidth(benchmark::State& state) {
  LabelCell();
  const TCanvas& canvas = Surface().Canvas();
  for (auto _ : state) benchmark::DoNotOptimize(canvas.TextWidth(kLabel));
}
BENCHMARK(BM_TextWidth);

void BM_MemsetCell(benchmark::State& state) {
  const TSize cell = LabelCell();
  TBitmap& bitmap = Surface();
  TCellWalk walk(cell);
  for (auto _ : state) {
    const TPoint p = walk.Next();
    for (int y = p.Y; y < p.Y + cell.cy; ++y) std::memset(bitmap.ScanLine(y) + p.X, 0x5A, cell.cx * sizeof(TPixel));
    benchmark::ClobberMemory();
  }
  SetCellBytes(state, cell);
}
BENCHMARK(BM_MemsetCell);

void BM_MemcpyCell(benchmark::State& state) {
  const TSize cell = LabelCell();
  TBitmap& bitmap = Surface();
  static std::vector<TPixel> source(static_cast<std::size_t>(kSide) * kSide, 0xFF123456u);
  TCellWalk walk(cell);
  for (auto _ : state) {
    const TPoint p = walk.Next();
    for (int y = p.Y; y < p.Y + cell.cy; ++y)
      std::memcpy(bitmap.ScanLine(y) + p.X, source.data() + static_cast<std::size_t>(y) * kSide + p.X,
                  cell.cx * sizeof(TPixel));
    benchmark::ClobberMemory();
  }
  SetCellBytes(state, cell);
}
BENCHMARK(BM_MemcpyCell);

void BM_DrawTextWrapped(benchmark::State& state) {
  LabelCell();
  TCanvas& canvas = Surface().Canvas();
  canvas.Brush.Style = bsClear;
  const std::string caption = "Pick a picture and paint it in your own colours";
  for (auto _ : state) {
    TRect rect{100, 100, 260, 200};
    benchmark::DoNotOptimize(DrawText(canvas, caption, rect, DT_WORDBREAK | DT_CENTER));
  }
}
BENCHMARK(BM_DrawTextWrapped);

}  // namespace

BENCHMARK_MAIN();
