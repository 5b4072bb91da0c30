// Pictures of the image decoding library's kinds from outside are decoded in decoder processes:
// a chooser page of 33 GIF clips of 320 x 240 made into cells through decoder processes (the
// program's own executable in decoder mode), against the same page decoded in this process,
// beside memcpy of the decoded pixels; and the fixed cost of one decoder process (a GIF of one
// pixel) against decoding that GIF here.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "bench/MemcpyLimit.h"
#include "bench/RatioTable.h"
#include "pictures/FClips.h"
#include "pictures/PictureRules.h"
#include "platform/graphics/DecoderMode.h"
#include "platform/graphics/DecoderProcess.h"
#include "platform/graphics/Picture.h"
#include "tests/graphics/PictureMaker.h"

namespace {

constexpr int kClipWidth = 320;
constexpr int kClipHeight = 240;

// A clip of stripes and blocks in the four colours, some of it transparent.
std::string ClipGif(int width, int height, int seed) {
  std::vector<int> indices(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) indices[static_cast<std::size_t>(y) * width + x] = (x / 16 + y / 24 + seed) % 4;
  return EncodeGif(width, height, indices);
}

class TGifFolder : public TBenchFolder {
 public:
  TGifFolder(int width, int height) : TBenchFolder("td-decoder-bench-") {
    std::filesystem::create_directories(Path() / "Clips");
    for (int i = 0; i < ChooserPageCells; ++i) {
      const std::filesystem::path file = Path() / "Clips" / ("clip" + std::to_string(i) + ".gif");
      std::ofstream(file, std::ios::binary) << ClipGif(width, height, i);
      Files.push_back(file.string());
    }
  }
  std::vector<std::string> Files;
};

// Processor time of this process's ended children so far, in milliseconds.
double ChildrenCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// A page's cells as the chooser makes them, each picture decoded in the place given. The
// decoder processes' own processor time, which the benchmark's CPU time leaves out, is counted
// per page.
void MakePage(benchmark::State& state, int width, int height, TDecodeLimits::TPlace place) {
  const TGifFolder folder(width, height);
  TPicture picture;
  const double childrenBefore = ChildrenCpuMs();
  for (auto _ : state)
    for (const std::string& file : folder.Files) {
      TDecodeLimits limits = TDecodeLimits::Fitting(ChooserPicture, ChooserPicture);
      limits.Place = place;
      picture.LoadFromFile(file, limits);
      TBitmap cell(ChooserPicture, ChooserPicture);
      DrawFitted(*picture.Graphic(), cell, false);
      benchmark::DoNotOptimize(cell.Bits());
    }
  state.counters["decoders_cpu_ms_per_page"] =
      (ChildrenCpuMs() - childrenBefore) /
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_GifPageInProcess(benchmark::State& state) {
  MakePage(state, kClipWidth, kClipHeight, TDecodeLimits::TPlace::ThisProcess);
}
BENCHMARK(BM_GifPageInProcess)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_GifPageDecoderProcesses(benchmark::State& state) {
  MakePage(state, kClipWidth, kClipHeight, TDecodeLimits::TPlace::DecoderProcess);
}
BENCHMARK(BM_GifPageDecoderProcesses)->Unit(benchmark::kMillisecond)->MinTime(2);

// A page of GIFs of one pixel: all that is left is each decoder process's own cost.
void BM_TinyPageInProcess(benchmark::State& state) { MakePage(state, 1, 1, TDecodeLimits::TPlace::ThisProcess); }
BENCHMARK(BM_TinyPageInProcess)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_TinyPageDecoderProcesses(benchmark::State& state) {
  MakePage(state, 1, 1, TDecodeLimits::TPlace::DecoderProcess);
}
BENCHMARK(BM_TinyPageDecoderProcesses)->Unit(benchmark::kMillisecond)->MinTime(2);

// The physical reference: the decoded pixels of the page's 33 clips copied once.
void BM_Memcpy33Clips(benchmark::State& state) {
  MemcpyOutOfCache(state, std::size_t{kClipWidth} * kClipHeight * 4 * ChooserPageCells);
}
BENCHMARK(BM_Memcpy33Clips)->Unit(benchmark::kMillisecond);

void PrintRatios(const std::map<std::string, double>& times, const char* title) {
  std::printf("\n%s a chooser page of 33 GIF clips of %d x %d", title, kClipWidth, kClipHeight);
  const TRatioTable table(times, 32, 30);
  table.Row("page, decoder processes", "page, in this process", table.Time("BM_GifPageDecoderProcesses/min_time:2.000"),
            table.Time("BM_GifPageInProcess/min_time:2.000"), 0);
  table.Row("page, in this process", "memcpy of the decoded pixels", table.Time("BM_GifPageInProcess/min_time:2.000"),
            table.Time("BM_Memcpy33Clips"), 0);
  table.Row("page of 1-pixel GIFs, processes", "page of 1-pixel GIFs, here",
            table.Time("BM_TinyPageDecoderProcesses/min_time:2.000"), table.Time("BM_TinyPageInProcess/min_time:2.000"),
            0);
}

}  // namespace

int main(int argc, char** argv) {
  // The decoders are this program, as the program's are the program itself.
  if (IsDecoderCall(argc, argv)) RunPictureDecoder(argc, argv);
  UsePictureDecoder("/proc/self/exe");
  return RunBenchmarksWithRatios(argc, argv, [](const TRatioReporter& reporter) {
    PrintRatios(reporter.RealTimes, "Wall time,");
    PrintRatios(reporter.CpuTimes, "CPU time (this process only; the decoders' own is the counter above),");
  });
}
