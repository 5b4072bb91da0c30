// The picture gallery at 3840 x 2160: storing the drawing into its slot (save, thumbnail, the
// menu's picture rebuilt) beside writing the same BMP file alone, and opening a slot (the file
// read, the drawing and its undo copy exchanged) beside reading the same BMP file alone. Both
// sides write or read the same file of the same program folder; memcpy of the drawing's bytes is
// the physical reference. Wall time: a save waits for the disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchWindow.h"
#include "bench/MemcpyLimit.h"
#include "bench/RatioTable.h"
#include "controls/sliding/SlideMenu.h"
#include "pictures/PictureStore.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/ui/Application.h"
#include "workspace/FTikoDaub.h"

namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;

// The started main window on a screen whose drawing is 3840 x 2160, in a program folder of its
// own, with a drawing of varied pixels stored in slot 1.
class TGallery {
 public:
  TGallery() {
    TBitmap& drawing = *FormTikoDaub->DrawBitmap();
    if (drawing.Width() != kWidth || drawing.Height() != kHeight) std::abort();
    for (int y = 0; y < kHeight; ++y) {
      TPixel* row = drawing.ScanLine(y);
      for (int x = 0; x < kWidth; ++x) row[x] = 0xFF000000u | ((x * 2654435761u) ^ (y * 40503u));
    }
    Choose(1);
  }
  void Choose(int row) { FormTikoDaub->SlideMenuPictButtonClick(FormTikoDaub->SlideMenuPict(), row); }
  std::string SlotFile() const { return (FWindow.Folder().Path() / SlotPictureName(1)).string(); }

 private:
  // The panels take 163 columns and 68 rows of the screen.
  TBenchWindow FWindow{"td-gallery-bench-", kWidth + 163, kHeight + 68};
};

TGallery& Gallery() {
  static TGallery gallery;
  return gallery;
}

void StoreIntoSlot(benchmark::State& state) {
  TGallery& g = Gallery();
  for (auto _ : state) g.Choose(1);
}

void SaveBmpAlone(benchmark::State& state) {
  TGallery& g = Gallery();
  for (auto _ : state) FormTikoDaub->DrawBitmap()->SaveToFile(g.SlotFile());
}

void OpenSlot(benchmark::State& state) {
  TGallery& g = Gallery();
  for (auto _ : state) g.Choose(3);
}

void LoadBmpAlone(benchmark::State& state) {
  TGallery& g = Gallery();
  for (auto _ : state) {
    TBitmap bitmap;
    bitmap.LoadFromFile(g.SlotFile());
    benchmark::DoNotOptimize(bitmap.Bits());
  }
}

void MemcpyDrawing(benchmark::State& state) { MemcpyOutOfCache(state, std::size_t{kWidth} * kHeight * 4); }

BENCHMARK(StoreIntoSlot)->UseRealTime()->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveBmpAlone)->UseRealTime()->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenSlot)->UseRealTime()->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadBmpAlone)->UseRealTime()->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(MemcpyDrawing)->UseRealTime()->MinTime(2)->Unit(benchmark::kMillisecond);

void PrintRatios(const std::map<std::string, double>& t) {
  const TRatioTable table(t, 24, 18);
  auto time = [&](const char* name) { return table.Time(std::string(name) + "/min_time:2.000/real_time"); };
  table.Row("Store into slot 4k", "save BMP alone", time("StoreIntoSlot"), time("SaveBmpAlone"), 1.5);
  table.Row("Open slot 4k", "load BMP alone", time("OpenSlot"), time("LoadBmpAlone"), 1.5);
  table.Row("Store into slot 4k", "memcpy", time("StoreIntoSlot"), time("MemcpyDrawing"), 0);
  table.Row("Open slot 4k", "memcpy", time("OpenSlot"), time("MemcpyDrawing"), 0);
}

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv, [](const TRatioReporter& reporter) { PrintRatios(reporter.RealTimes); });
}
