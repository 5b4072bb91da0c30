// BMP files beside the plain file operations on the same bytes: saving against fwrite (with and
// without fsync, since a save reaches the disk before it replaces the old file), loading against
// fread, and decoding from memory against memcpy. Files and bitmaps rotate through rings larger
// than the last-level cache, so no figure profits from data left in cache. File figures are wall
// time (a save waits for the disk); the ratio table at the end compares figures of the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/RatioTable.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BmpCodec.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kRingBytes = std::size_t(320) << 20;

struct TFrame {
  int Width, Height;
};
constexpr TFrame kFrames[] = {{1920, 1080}, {3840, 2160}};

TFrame FrameOf(const benchmark::State& state) { return kFrames[state.range(0)]; }
// A 54-byte header, then rows of three bytes a pixel, each rounded up to a multiple of four. At
// 1920 x 1080 a row is 5760 bytes, already a multiple, so the file takes 54 + 5760 * 1080 =
// 6,220,854 bytes.
std::size_t FileBytes(TFrame f) { return 54 + (std::size_t(f.Width) * 3 + 3) / 4 * 4 * f.Height; }
// Counts 32-bit bitmaps: 320 MiB holds 40 of 1920 x 1080 and 10 of 3840 x 2160. The minimum of two
// keeps consecutive iterations on different buffers. The corpus and the bitmap rings both take
// their length from here, so one index serves both.
std::size_t RingLength(TFrame f) {
  return std::max<std::size_t>(2, kRingBytes / (std::size_t(f.Width) * f.Height * 4));
}

// The unsigned products wrap, which scatters the colours, and the OR forces the top byte to 0xFF
// whatever they leave there. The seed makes the pictures of a ring differ from one another.
void Paint(TBitmap& bitmap, int seed) {
  for (int y = 0; y < bitmap.Height(); ++y) {
    TPixel* row = bitmap.ScanLine(y);
    for (int x = 0; x < bitmap.Width(); ++x)
      row[x] = 0xFF000000u | static_cast<TPixel>((x * 2654435761u) ^ (y * 40503u) ^ seed);
  }
}

// A folder of its own for the files of one run, removed at exit.
class TBenchFolder {
 public:
  TBenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "td-bmp-bench-XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so pattern holds the real folder name
    // afterwards.
    if (!::mkdtemp(pattern.data())) std::abort();
    FPath = pattern + "/";
  }
  ~TBenchFolder() {
    // The overload taking an error code reports failure through it instead of throwing a
    // filesystem error out of the destructor.
    std::error_code ignored;
    fs::remove_all(FPath, ignored);
  }
  // The kind keeps the benchmarks from overwriting each other's files, and the width separates the
  // frame sizes: the first corpus file is read1920-0.bmp.
  std::string File(const std::string& kind, TFrame f, std::size_t i) const {
    return FPath + kind + std::to_string(f.Width) + "-" + std::to_string(i) + ".bmp";
  }

 private:
  std::string FPath;
};

// Created on first use and destroyed at normal exit, so the corpus files last through all
// benchmarks that read them.
TBenchFolder& Folder() {
  static TBenchFolder folder;
  return folder;
}

// The encoded files of one frame size: in memory, and as files (in the page cache) to read.
struct TCorpus {
  std::vector<std::vector<unsigned char>> Bytes;
  std::vector<std::string> Files;
};

// Built once per frame size and then shared. The width alone is the key, which suffices while no
// two entries of kFrames have the same width. References stay valid when the other size is added,
// because std::map does not move its elements. Callers fetch it before their timed loop, so
// encoding and writing the files is not measured.
const TCorpus& CorpusOf(TFrame f) {
  static std::map<int, TCorpus> corpora;
  TCorpus& corpus = corpora[f.Width];
  if (corpus.Bytes.empty()) {
    TBitmap bitmap(f.Width, f.Height);
    for (std::size_t i = 0; i < RingLength(f); ++i) {
      Paint(bitmap, static_cast<int>(i));
      corpus.Bytes.push_back(EncodeBmp(bitmap));
      corpus.Files.push_back(Folder().File("read", f, i));
      std::FILE* out = std::fopen(corpus.Files.back().c_str(), "wb");
      std::fwrite(corpus.Bytes.back().data(), 1, corpus.Bytes.back().size(), out);
      std::fclose(out);
    }
  }
  return corpus;
}

std::vector<std::unique_ptr<TBitmap>> BitmapRing(TFrame f) {
  std::vector<std::unique_ptr<TBitmap>> ring(RingLength(f));
  int seed = 0;
  for (auto& b : ring) {
    b = std::make_unique<TBitmap>(f.Width, f.Height);
    Paint(*b, seed++);
  }
  return ring;
}

void Memcpy(benchmark::State& state) {
  const TFrame f = FrameOf(state);
  const TCorpus& corpus = CorpusOf(f);
  // Filling the targets writes to their memory before timing starts, so the loop does not pay for
  // the first touch of each page.
  std::vector<std::vector<unsigned char>> targets(corpus.Bytes.size(), std::vector<unsigned char>(FileBytes(f), 1));
  std::size_t i = 0;
  for (auto _ : state) {
    std::memcpy(targets[i].data(), corpus.Bytes[i].data(), FileBytes(f));
    benchmark::DoNotOptimize(targets[i].data());
    i = (i + 1) % targets.size();
  }
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes, bool sync) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  // fsync sees only what the kernel already has, so the stdio buffer must be flushed to it first.
  std::fflush(out);
  if (sync) ::fsync(::fileno(out));
  std::fclose(out);
}

void Fwrite(benchmark::State& state) {
  const TFrame f = FrameOf(state);
  const TCorpus& corpus = CorpusOf(f);
  std::size_t i = 0;
  for (auto _ : state) {
    // The second argument switches fsync on. Once the index wraps, the loop rewrites files that
    // already exist.
    WriteBytes(Folder().File("write", f, i), corpus.Bytes[i], state.range(1) != 0);
    i = (i + 1) % corpus.Bytes.size();
  }
}

void SaveToFile(benchmark::State& state) {
  const TFrame f = FrameOf(state);
  const auto ring = BitmapRing(f);
  std::size_t i = 0;
  for (auto _ : state) {
    ring[i]->SaveToFile(Folder().File("save", f, i));
    i = (i + 1) % ring.size();
  }
}

void Encode(benchmark::State& state) {
  const TFrame f = FrameOf(state);
  const auto ring = BitmapRing(f);
  std::vector<unsigned char> target(FileBytes(f));
  std::size_t i = 0;
  for (auto _ : state) {
    std::size_t at = 0;
    // WriteBmp delivers the file in pieces, and the callback appends each at the running offset.
    // The offset starts from zero in every iteration, and the target has room for exactly one
    // whole file.
    WriteBmp(*ring[i], [&](const unsigned char* data, std::size_t size) {
      std::memcpy(target.data() + at, data, size);
      at += size;
      return true;
    });
    benchmark::DoNotOptimize(target.data());
    i = (i + 1) % ring.size();
  }
}

void Fread(benchmark::State& state) {
  const TFrame f = FrameOf(state);
  const TCorpus& corpus = CorpusOf(f);
  std::vector<std::vector<unsigned char>> targets(corpus.Files.size(), std::vector<unsigned char>(FileBytes(f), 1));
  std::size_t i = 0;
  for (auto _ : state) {
    std::FILE* in = std::fopen(corpus.Files[i].c_str(), "rb");
    benchmark::DoNotOptimize(std::fread(targets[i].data(), 1, FileBytes(f), in));
    std::fclose(in);
    i = (i + 1) % targets.size();
  }
}

void LoadFromFile(benchmark::State& state) {
  const TFrame f = FrameOf(state);
  const TCorpus& corpus = CorpusOf(f);
  // The bitmaps are allocated and painted at the frame size before timing, with one for each file
  // of the corpus.
  const auto ring = BitmapRing(f);
  std::size_t i = 0;
  for (auto _ : state) {
    ring[i]->LoadFromFile(corpus.Files[i]);
    benchmark::DoNotOptimize(ring[i]->Bits());
    i = (i + 1) % ring.size();
  }
}

void Decode(benchmark::State& state) {
  const TFrame f = FrameOf(state);
  const TCorpus& corpus = CorpusOf(f);
  const auto ring = BitmapRing(f);
  std::size_t i = 0;
  for (auto _ : state) {
    DecodeBmp(corpus.Bytes[i], *ring[i]);
    benchmark::DoNotOptimize(ring[i]->Bits());
    i = (i + 1) % ring.size();
  }
}

// The arguments index kFrames. UseRealTime makes wall time decide the iteration count and appends
// "/real_time" to the benchmark's name, which PrintRatios has to include in its lookups.
void Sizes(benchmark::internal::Benchmark* b) { b->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond); }
// Frame index first, then the fsync flag, giving all four combinations.
void SizesAndSync(benchmark::internal::Benchmark* b) {
  b->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->UseRealTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(Memcpy)->Apply(Sizes);
BENCHMARK(Fwrite)->Apply(SizesAndSync);
BENCHMARK(SaveToFile)->Apply(Sizes);
BENCHMARK(Encode)->Apply(Sizes);
BENCHMARK(Fread)->Apply(Sizes);
BENCHMARK(LoadFromFile)->Apply(Sizes);
BENCHMARK(Decode)->Apply(Sizes);

void PrintRatios(const std::map<std::string, double>& t, const char* title) {
  std::printf("\n%s\n", title);
  const TRatioTable table(t, 26, 22);
  auto time = [&](const std::string& name) { return table.Time(name); };
  auto row = [&](const std::string& op, const std::string& limit, double opTime, double limitTime, double target) {
    table.Row(op, limit, opTime, limitTime, target);
  };
  for (int s = 0; s < 2; ++s) {
    const std::string size = ArgSuffix(s);
    const std::string frame = std::to_string(kFrames[s].Width) + "x" + std::to_string(kFrames[s].Height);
    // The names must match the registered ones exactly: the synced fwrite at 3840 x 2160 is
    // "Fwrite/1/1/real_time". The suffix belongs to the name, so it is needed for the CPU times as
    // well.
    const std::string suffix = "/real_time";
    row("Save " + frame, "fwrite + fsync", time("SaveToFile" + size + suffix), time("Fwrite" + size + "/1" + suffix),
        2);
    row("Save " + frame, "fwrite (no fsync)", time("SaveToFile" + size + suffix), time("Fwrite" + size + "/0" + suffix),
        0);
    row("Encode " + frame, "memcpy", time("Encode" + size + suffix), time("Memcpy" + size + suffix), 0);
    row("Load " + frame, "fread", time("LoadFromFile" + size + suffix), time("Fread" + size + suffix), 2);
    row("Decode " + frame, "memcpy", time("Decode" + size + suffix), time("Memcpy" + size + suffix), 0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv, [](const TRatioReporter& reporter) {
    PrintRatios(reporter.RealTimes, "Wall time (what a save costs, disk included):");
    PrintRatios(reporter.CpuTimes, "CPU time (less disturbed by other work on the machine; misses the disk wait):");
  });
}
