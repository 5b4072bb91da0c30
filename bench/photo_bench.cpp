// Photographs in "Clips": a chooser page of 33 photographs of 4000 x 3000 (baseline JPEG) made
// into cells with the picture decoded at a reduced scale, against decoding each at full size and
// fitting it into its cell, beside memcpy of the full-size pixels; the memory a cell's decoding
// holds (the decoded picture) either way; and the start with a folder of them against a start
// with empty folders, up to the armed splash timer (when the window becomes usable) and up to the
// first page built.
#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/StartUp.h"
#include "bench/BenchFolder.h"
#include "bench/MemcpyLimit.h"
#include "bench/RatioTable.h"
#include "pictures/CellPictures.h"
#include "pictures/FClips.h"
#include "pictures/FSplit.h"
#include "pictures/PictureRules.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/graphics/Picture.h"
#include "platform/ui/Application.h"
#include "platform/ui/Timer.h"
#include "workspace/FTikoDaub.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;

// A smooth photograph-like picture of 4000 x 3000 as a baseline JPEG (about 140 KB).
std::string PhotoJpeg() {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = kPhotoWidth;
  info.image_height = kPhotoHeight;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 75, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(kPhotoWidth * 3);
  for (int y = 0; y < kPhotoHeight; ++y) {
    for (int x = 0; x < kPhotoWidth; ++x) {
      row[x * 3] = static_cast<JSAMPLE>(x * 255 / kPhotoWidth);
      row[x * 3 + 1] = static_cast<JSAMPLE>(y * 255 / kPhotoHeight);
      row[x * 3 + 2] = static_cast<JSAMPLE>((x + y) / 40 % 2 ? 200 : 60);
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  std::string file(reinterpret_cast<const char*>(out), size);
  jpeg_destroy_compress(&info);
  std::free(out);
  return file;
}

// A program folder whose "Clips" holds 33 photographs, or empty picture folders.
class TPhotoFolder : public TBenchFolder {
 public:
  explicit TPhotoFolder(bool photos) : TBenchFolder("td-photo-bench-") {
    for (const char* folder : {"Images", "Clips", "Bmps"}) fs::create_directories(Path() / folder);
    if (!photos) return;
    static const std::string photo = PhotoJpeg();
    for (int i = 0; i < ChooserPageCells; ++i) {
      const fs::path file = Path() / "Clips" / ("photo" + std::to_string(i) + ".jpg");
      std::ofstream(file, std::ios::binary) << photo;
      Files.push_back(file.string());
    }
  }
  std::vector<std::string> Files;
};

void BM_PhotoPageReduced(benchmark::State& state) {
  TPhotoFolder folder(true);
  TPicture picture;
  for (auto _ : state)
    for (const std::string& file : folder.Files)
      benchmark::DoNotOptimize(MakeCellPicture(file, TCellFit::Stretch, ChooserPicture, picture));
  state.counters["decoded_MB"] = static_cast<double>(picture.Width()) * picture.Height() * 4 / 1e6;
}
BENCHMARK(BM_PhotoPageReduced)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same cells with every photograph decoded at its full size first.
void BM_PhotoPageFull(benchmark::State& state) {
  TPhotoFolder folder(true);
  TPicture picture;
  for (auto _ : state)
    for (const std::string& file : folder.Files) {
      picture.LoadFromFile(file);
      TBitmap cell(ChooserPicture, ChooserPicture);
      DrawFitted(*picture.Graphic(), cell, false);
      benchmark::DoNotOptimize(cell.Bits());
    }
  state.counters["decoded_MB"] = static_cast<double>(picture.Width()) * picture.Height() * 4 / 1e6;
}
BENCHMARK(BM_PhotoPageFull)->Unit(benchmark::kMillisecond)->MinTime(2);

// The physical reference: the full-size pixels of the 33 photographs copied once.
void BM_Memcpy33Photos(benchmark::State& state) {
  MemcpyOutOfCache(state, std::size_t{kPhotoWidth} * kPhotoHeight * 4 * ChooserPageCells);
}
BENCHMARK(BM_Memcpy33Photos)->Unit(benchmark::kMillisecond);

// Starts the program's windows as its entry does; with firstPage, also waits for the first
// pages to be built.
void RunStarts(benchmark::State& state, bool photos, bool firstPage) {
  TPhotoFolder folder(photos);
  for (auto _ : state) {
    Application->Initialize(std::make_unique<THeadlessBackend>(1024, 768));
    const auto start = std::chrono::steady_clock::now();
    CreateProgramWindows();
    FormTikoDaub->Show();
    Application->ProcessMessages();
    if (!FormSplit->Timer->Enabled()) state.SkipWithError("the splash timer was not armed");
    if (firstPage) FormTikoDaub->FinishPageBuilds();
    const auto end = std::chrono::steady_clock::now();
    Application->Shutdown();
    FormTikoDaub = nullptr;
    FormClips = nullptr;
    FormSplit = nullptr;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}

void BM_UsableEmpty(benchmark::State& state) { RunStarts(state, false, false); }
BENCHMARK(BM_UsableEmpty)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);
void BM_UsablePhotos(benchmark::State& state) { RunStarts(state, true, false); }
BENCHMARK(BM_UsablePhotos)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);
void BM_FirstPageEmpty(benchmark::State& state) { RunStarts(state, false, true); }
BENCHMARK(BM_FirstPageEmpty)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);
void BM_FirstPagePhotos(benchmark::State& state) { RunStarts(state, true, true); }
BENCHMARK(BM_FirstPagePhotos)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace

void PrintRatios(const std::map<std::string, double>& times, const char* title) {
  std::printf("\n%s photographs of 4000 x 3000 in \"Clips\"", title);
  const TRatioTable table(times, 30, 26);
  table.Row("page, reduced-scale decoding", "page, full decoding", table.Time("BM_PhotoPageReduced/min_time:2.000"),
            table.Time("BM_PhotoPageFull/min_time:2.000"), 0);
  table.Row("page, full decoding", "memcpy of the full pixels", table.Time("BM_PhotoPageFull/min_time:2.000"),
            table.Time("BM_Memcpy33Photos"), 0);
  table.Row("usable, 33 photos", "usable, empty folders", table.Time("BM_UsablePhotos/min_time:1.000/manual_time"),
            table.Time("BM_UsableEmpty/min_time:1.000/manual_time"), 1.2);
  table.Row("first page, 33 photos", "first page, empty", table.Time("BM_FirstPagePhotos/min_time:1.000/manual_time"),
            table.Time("BM_FirstPageEmpty/min_time:1.000/manual_time"), 0);
}

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv, [](const TRatioReporter& reporter) {
    PrintRatios(reporter.RealTimes, "Wall time,");
    PrintRatios(reporter.CpuTimes, "CPU time,");
  });
}
