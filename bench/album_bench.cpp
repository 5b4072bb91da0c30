// "Store as new" on the user-interface thread with the album on and off, at 3840 x 2160, on a
// drawing like a child's (a white sheet with bands of colour), changed between stores so that
// every store is a new picture. With the album on, the store also hands a copy of the drawing to
// the album, whose own thread encodes and writes the PNG; that thread's work is waited for
// outside the timed part, so the figures are the time the child's window is busy. memcpy of the
// drawing's bytes is the physical reference. Wall time: a store waits for the disk.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "bench/BenchWindow.h"
#include "bench/MemcpyLimit.h"
#include "bench/RatioTable.h"
#include "controls/sliding/SlideMenu.h"
#include "pictures/Album.h"
#include "pictures/AlbumPlace.h"
#include "pictures/PictureStore.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/ui/Application.h"
#include "workspace/FTikoDaub.h"
#include "workspace/GalleryRows.h"

namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;

class TGallery {
 public:
  TGallery() {
    TBitmap& drawing = *FormTikoDaub->DrawBitmap();
    if (drawing.Width() != kWidth || drawing.Height() != kHeight) std::abort();
    for (int y = 0; y < kHeight; ++y) {
      TPixel* row = drawing.ScanLine(y);
      for (int x = 0; x < kWidth; ++x) row[x] = (y / 40) % 5 == 0 ? 0xFF000000u | (y * 2654435761u >> 8) : 0xFFFFFFFFu;
    }
  }
  // A new picture each time: one pixel in the drawing's last row takes the next colour.
  void Change() {
    ++FChanges;
    FormTikoDaub->DrawBitmap()->ScanLine(kHeight - 1)[kWidth - 1] = 0xFF000000u | FChanges;
  }
  void StoreAsNew() { FormTikoDaub->SlideMenuPictButtonClick(FormTikoDaub->SlideMenuPict(), GalleryStoreAsNewRow); }

 private:
  // The panels take 163 columns and 68 rows of the screen.
  TBenchWindow FWindow{"td-album-bench-", kWidth + 163, kHeight + 68};
  unsigned FChanges = 0;
};

TGallery& Gallery() {
  static TGallery gallery;
  return gallery;
}

void Store(benchmark::State& state, bool album) {
  TGallery& g = Gallery();
  TPictureStore& store = *FormTikoDaub->PictureStore();
  if (album && !store.Album()) store.OpenAlbum(AlbumFolder());
  if (!album) store.CloseAlbum();
  for (auto _ : state) {
    state.PauseTiming();
    g.Change();
    if (store.Album()) store.Album()->Finish(std::chrono::seconds(60));
    state.ResumeTiming();
    g.StoreAsNew();
  }
}

void StoreAsNewAlbumOff(benchmark::State& state) { Store(state, false); }
void StoreAsNewAlbumOn(benchmark::State& state) { Store(state, true); }
void MemcpyDrawing(benchmark::State& state) { MemcpyOutOfCache(state, std::size_t{kWidth} * kHeight * 4); }

BENCHMARK(StoreAsNewAlbumOff)->UseRealTime()->MinTime(3)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreAsNewAlbumOn)->UseRealTime()->MinTime(3)->Unit(benchmark::kMillisecond);
BENCHMARK(MemcpyDrawing)->UseRealTime()->MinTime(2)->Unit(benchmark::kMillisecond);

void PrintRatios(const std::map<std::string, double>& t) {
  const TRatioTable table(t, 24, 18);
  table.Row("Store as new, album on", "album off", table.Time("StoreAsNewAlbumOn/min_time:3.000/real_time"),
            table.Time("StoreAsNewAlbumOff/min_time:3.000/real_time"), 1.1);
  table.Row("Store as new, album on", "memcpy", table.Time("StoreAsNewAlbumOn/min_time:3.000/real_time"),
            table.Time("MemcpyDrawing/min_time:2.000/real_time"), 0);
}

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv, [](const TRatioReporter& reporter) { PrintRatios(reporter.RealTimes); });
}
