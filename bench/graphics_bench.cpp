// Pixel operations of the canvas beside the memory limit of the same bytes: each figure is
// printed as a ratio to memcpy or memset measured in the same run (CPU time, which other work
// on the machine disturbs least). Bitmaps rotate through rings larger than the last-level
// cache, so no figure profits from data left in cache.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/RatioTable.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

namespace {

constexpr std::size_t kRingBytes = std::size_t(320) << 20;

struct TFrame {
  int Width, Height;
};
constexpr TFrame kFrames[] = {{1920, 1080}, {3840, 2160}};

TFrame FrameOf(const benchmark::State& state) { return kFrames[state.range(0)]; }
std::size_t PixelsOf(TFrame f) { return std::size_t(f.Width) * f.Height; }
std::size_t RingLength(TFrame f) { return std::max<std::size_t>(2, kRingBytes / (PixelsOf(f) * 4)); }

// A ring of bitmaps of one size, each prepared by `prepare`.
template <class TPrepare>
std::vector<std::unique_ptr<TBitmap>> BitmapRing(TFrame f, TPrepare prepare, std::size_t length = 0) {
  std::vector<std::unique_ptr<TBitmap>> ring(length ? length : RingLength(f));
  for (auto& b : ring) {
    b = std::make_unique<TBitmap>(f.Width, f.Height);
    prepare(*b);
  }
  return ring;
}
auto BitmapRing(TFrame f) {
  return BitmapRing(f, [](TBitmap&) {});
}

std::vector<std::vector<std::uint32_t>> BufferRing(TFrame f, std::size_t length = 0) {
  return std::vector<std::vector<std::uint32_t>>(length ? length : RingLength(f),
                                                 std::vector<std::uint32_t>(PixelsOf(f), 0x12345678u));
}

void Memcpy(benchmark::State& state) {
  const TFrame f = FrameOf(state);
  auto src = BufferRing(f, RingLength(f) / 2), dst = BufferRing(f, RingLength(f) / 2);
  std::size_t i = 0;
  for (auto _ : state) {
    std::memcpy(dst[i].data(), src[i].data(), PixelsOf(f) * 4);
    benchmark::DoNotOptimize(dst[i].data());
    i = (i + 1) % src.size();
  }
}

void Memset(benchmark::State& state) {
  const TFrame f = FrameOf(state);
  auto ring = BufferRing(f);
  std::size_t i = 0;
  for (auto _ : state) {
    std::memset(ring[i].data(), 0xFF, PixelsOf(f) * 4);
    benchmark::DoNotOptimize(ring[i].data());
    i = (i + 1) % ring.size();
  }
}

// The undo snapshot: assigning a drawing to an existing bitmap of the same size.
void AssignSnapshot(benchmark::State& state) {
  const TFrame f = FrameOf(state);
  auto drawings = BitmapRing(
           f, [](TBitmap&) {}, RingLength(f) / 2),
       undo = BitmapRing(
           f, [](TBitmap&) {}, RingLength(f) / 2);
  std::size_t i = 0;
  for (auto _ : state) {
    undo[i]->Assign(*drawings[i]);
    i = (i + 1) % undo.size();
  }
}

void ClearToWhite(benchmark::State& state) {
  const TFrame f = FrameOf(state);
  auto ring = BitmapRing(f);
  std::size_t i = 0;
  for (auto _ : state) {
    ring[i]->Canvas().FillRect(ring[i]->BoundsRect());
    i = (i + 1) % ring.size();
  }
}

// Fills each bitmap's background alternately red and white, so the same area is filled each
// time without restoring the picture between runs.
void FloodFillRing(benchmark::State& state, std::vector<std::unique_ptr<TBitmap>>& ring) {
  std::vector<TColor> current(ring.size(), clWhite);
  std::size_t i = 0;
  for (auto _ : state) {
    const TColor next = current[i] == clWhite ? clRed : clWhite;
    ring[i]->Canvas().Brush.Color = next;
    ring[i]->Canvas().FloodFill(0, 0, current[i], fsSurface);
    current[i] = next;
    i = (i + 1) % ring.size();
  }
}

void FloodFillBlank(benchmark::State& state) {
  auto ring = BitmapRing(FrameOf(state));
  FloodFillRing(state, ring);
}

void DrawCircles(TBitmap& b) {
  std::mt19937 random(7);
  TCanvas& c = b.Canvas();
  c.Brush.Style = bsClear;
  c.Pen.Width = 2;
  const int scale = b.Width() / 1920;
  std::uniform_int_distribution<int> radius(10 * scale, 60 * scale), x(80 * scale, b.Width() - 80 * scale),
      y(80 * scale, b.Height() - 80 * scale);
  for (int n = 0; n < 500; ++n) {
    const int r = radius(random), cx = x(random), cy = y(random);
    c.Ellipse(cx - r, cy - r, cx + r, cy + r);
  }
  c.Brush.Style = bsSolid;
}

std::map<int, double> gFilledPixels;

void FloodFillCircles(benchmark::State& state) {
  auto ring = BitmapRing(FrameOf(state), DrawCircles);
  TBitmap probe(FrameOf(state).Width, FrameOf(state).Height);
  DrawCircles(probe);
  probe.Canvas().Brush.Color = clRed;
  probe.Canvas().FloodFill(0, 0, clWhite, fsSurface);
  double filled = 0;
  for (int y = 0; y < probe.Height(); ++y)
    for (int x = 0; x < probe.Width(); ++x) filled += ColorFromPixel(probe.ScanLine(y)[x]) == clRed;
  gFilledPixels[static_cast<int>(state.range(0))] = filled;
  state.counters["filled_pixels"] = filled;
  FloodFillRing(state, ring);
}

constexpr int kPenWidth = 180;
constexpr int kSegmentLength = 8;

// The rows a segment covers, as [first, last) pixel offsets from its start point.
struct TRowSpan {
  int Dy, First, Last;
};
std::map<int, std::vector<TRowSpan>> gSegmentRows;

std::vector<TRowSpan> CoveredRows(const TBitmap& b, TPoint start) {
  std::vector<TRowSpan> rows;
  for (int y = 0; y < b.Height(); ++y) {
    int first = -1, last = -1;
    for (int x = 0; x < b.Width(); ++x)
      if (ColorFromPixel(b.ScanLine(y)[x]) == clBlack) {
        if (first < 0) first = x;
        last = x + 1;
      }
    if (first >= 0) rows.push_back({y - start.Y, first - start.X, last - start.X});
  }
  return rows;
}

// One mouse move of the widest brush: a width-180 round segment 8 pixels long, at random
// places of bitmaps in a ring.
void WideSegment(benchmark::State& state) {
  const TFrame f = FrameOf(state);
  auto ring = BitmapRing(f);
  for (auto& b : ring) b->Canvas().Pen.Width = kPenWidth;
  TBitmap probe(f.Width, f.Height);
  probe.Canvas().Pen.Width = kPenWidth;
  probe.Canvas().MoveTo(500, 500);
  probe.Canvas().LineTo(500 + kSegmentLength, 500);
  const auto rows = CoveredRows(probe, {500, 500});
  gSegmentRows[static_cast<int>(state.range(0))] = rows;
  double covered = 0;
  for (const TRowSpan& r : rows) covered += r.Last - r.First;
  state.counters["covered_pixels"] = covered;
  std::mt19937 random(3);
  std::uniform_int_distribution<int> x(100, f.Width - 100), y(100, f.Height - 100);
  std::size_t i = 0;
  for (auto _ : state) {
    TCanvas& c = ring[i]->Canvas();
    const int px = x(random), py = y(random);
    c.MoveTo(px, py);
    c.LineTo(px + kSegmentLength, py);
    i = (i + 1) % ring.size();
  }
}

// The memory limit for the segment: memset of exactly the row spans the segment covers, at
// the same random places of a ring of frames.
void MemsetSegmentPixels(benchmark::State& state) {
  const TFrame f = FrameOf(state);
  auto ring = BufferRing(f);
  const auto& rows = gSegmentRows[static_cast<int>(state.range(0))];
  std::mt19937 random(3);
  std::uniform_int_distribution<int> x(100, f.Width - 100), y(100, f.Height - 100);
  std::size_t i = 0;
  for (auto _ : state) {
    const int px = x(random), py = y(random);
    for (const TRowSpan& r : rows) {
      const int row = py + r.Dy, first = std::max(px + r.First, 0), last = std::min(px + r.Last, f.Width);
      if (row >= 0 && row < f.Height && first < last)
        std::memset(ring[i].data() + std::size_t(row) * f.Width + first, 0, std::size_t(last - first) * 4);
    }
    benchmark::DoNotOptimize(ring[i].data());
    i = (i + 1) % ring.size();
  }
}

// The picture-slot thumbnail: a whole drawing averaged down to 68 x 54.
void ShrinkToThumbnail(benchmark::State& state) {
  auto ring = BitmapRing(FrameOf(state), DrawCircles);
  TBitmap thumb(68, 54);
  std::size_t i = 0;
  for (auto _ : state) {
    thumb.Canvas().CopyRect(thumb.BoundsRect(), ring[i]->Canvas(), ring[i]->BoundsRect());
    i = (i + 1) % ring.size();
  }
}

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond); }

BENCHMARK(Memcpy)->Apply(Sizes);
BENCHMARK(Memset)->Apply(Sizes);
BENCHMARK(AssignSnapshot)->Apply(Sizes);
BENCHMARK(ClearToWhite)->Apply(Sizes);
BENCHMARK(FloodFillBlank)->Apply(Sizes);
BENCHMARK(FloodFillCircles)->Apply(Sizes);
BENCHMARK(WideSegment)->Apply(Sizes);
BENCHMARK(MemsetSegmentPixels)->Apply(Sizes);
BENCHMARK(ShrinkToThumbnail)->Apply(Sizes);

void PrintRatios(const std::map<std::string, double>& t) {
  const TRatioTable table(t, 34, 22);
  auto time = [&](const std::string& name) { return table.Time(name); };
  auto row = [&](const std::string& op, const std::string& limit, double opTime, double limitTime, double target) {
    table.Row(op, limit, opTime, limitTime, target);
  };
  for (int s = 0; s < 2; ++s) {
    const std::string size = ArgSuffix(s);
    const std::string frame = std::to_string(kFrames[s].Width) + "x" + std::to_string(kFrames[s].Height);
    row("Assign snapshot " + frame, "memcpy", time("AssignSnapshot" + size), time("Memcpy" + size), 1.25);
    row("FillRect white " + frame, "memset", time("ClearToWhite" + size), time("Memset" + size), 1.25);
    row("FloodFill blank " + frame, "memset", time("FloodFillBlank" + size), time("Memset" + size), 2.5);
    const double pixels = double(PixelsOf(kFrames[s]));
    // The crowded fill reads through nearly every row of the canvas to fill a third of it, so
    // it is shown against memset of the whole canvas and, per filled pixel, against the blank
    // canvas's fill per pixel.
    row("FloodFill 500 circles " + frame, "memset", time("FloodFillCircles" + size), time("Memset" + size), 2.5);
    if (gFilledPixels.count(s)) {
      row("FloodFill circles/filled px " + frame, "memset/px",
          time("FloodFillCircles" + size) / gFilledPixels.at(s) * 1e6, time("Memset" + size) / pixels * 1e6, 2.5);
      row("FloodFill circles/filled px " + frame, "blank fill/px",
          time("FloodFillCircles" + size) / gFilledPixels.at(s) * 1e6, time("FloodFillBlank" + size) / pixels * 1e6,
          1.0);
    }
    row("Pen 180 x 8 segment " + frame, "memset covered spans", time("WideSegment" + size),
        time("MemsetSegmentPixels" + size), 3.0);
    row("Shrink to 68x54 " + frame, "memcpy source", time("ShrinkToThumbnail" + size), time("Memcpy" + size), 1.5);
  }
  std::printf("(per-pixel rows in picoseconds per pixel)\n");
}

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv, [](const TRatioReporter& reporter) { PrintRatios(reporter.CpuTimes); });
}
