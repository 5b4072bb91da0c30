// The whole-window scale of high-density screens: a pen move of the main window at scale 2 on a
// 3840 x 2160 screen (the program's logical screen is 1920 x 1080) beside the same move at scale
// 1 on a 1920 x 1080 screen, whose difference should be the scaled present alone; and the scaled
// present (each pixel written as a 2 x 2 block) beside a memcpy of the same physical pixels, on
// buffers that do not sit in cache.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchWindow.h"
#include "bench/PenPath.h"
#include "bench/RatioTable.h"
#include "platform/backend/ScaledCopy.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Application.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "workspace/FTikoDaub.h"

namespace {

constexpr int kLogicalWidth = 1920, kLogicalHeight = 1080, kScale = 2;
constexpr int kPhysicalWidth = kLogicalWidth * kScale, kPhysicalHeight = kLogicalHeight * kScale;
constexpr std::size_t kRingBytes = std::size_t(256) << 20;

// ---- the started main window on a headless screen of a given size and scale ----

class TSession : public TBenchWindow {
 public:
  // The session for this screen, replacing one on another screen (there is one application).
  static TSession& Get(int width, int height, int scale) {
    static std::unique_ptr<TSession> current;
    if (!current || current->ScreenWidth() != width || current->Scale() != scale) {
      current.reset();
      current.reset(new TSession(width, height, scale));
    }
    return *current;
  }

 private:
  TSession(int width, int height, int scale) : TBenchWindow("scale_bench_", width, height, scale) {}
};

// The rectangle a pen move presented last, as measured at scale 2.
TRect GMoveRect = Bounds(0, 0, 200, 180);

void PenMove(benchmark::State& state, int width, int height, int scale) {
  TSession& s = TSession::Get(width, height, scale);
  s.Click(s.Form().ToolButton("BtnPen"));
  s.Click(s.Form().BtnWidth60());
  s.Click(s.Form().BtnClear());
  TPenPath path(s.Area().Width(), s.Area().Height());
  s.Down(path.Current());
  for (auto _ : state) s.Move(path.Next());
  s.Up(path.Current());
  if (scale > 1) GMoveRect = s.Backend().Window(s.Window())->Presented.back();
  s.Backend().AdvanceTime(10'000);  // the saving timer, if any, runs outside the figures
  Application->ProcessMessages();
}
void PenMoveScale1(benchmark::State& state) { PenMove(state, kLogicalWidth, kLogicalHeight, 1); }
void PenMoveScale2(benchmark::State& state) { PenMove(state, kPhysicalWidth, kPhysicalHeight, kScale); }

std::vector<std::vector<TPixel>> BufferRing(std::size_t pixels) {
  const std::size_t length = std::max<std::size_t>(2, kRingBytes / (pixels * 4));
  return std::vector<std::vector<TPixel>>(length, std::vector<TPixel>(pixels, 0xFF123456u));
}

// The present's own work: a rectangle of a logical backing written as blocks into a physical
// screen, at places that follow a pen's path; bitmaps and screens in rings out of cache.
void ScaledPresent(benchmark::State& state, int rectWidth, int rectHeight) {
  std::vector<std::unique_ptr<TBitmap>> backings;
  const std::size_t backingBytes = std::size_t(kLogicalWidth) * kLogicalHeight * 4;
  for (std::size_t n = 0; n < std::max<std::size_t>(2, kRingBytes / backingBytes); ++n) {
    backings.push_back(std::make_unique<TBitmap>(kLogicalWidth, kLogicalHeight));
    backings.back()->Canvas().FillRect(backings.back()->BoundsRect());
  }
  auto screens = BufferRing(std::size_t(kPhysicalWidth) * kPhysicalHeight);
  TPenPath path(kLogicalWidth - rectWidth, kLogicalHeight - rectHeight);
  std::size_t i = 0;
  for (auto _ : state) {
    const TPoint at = rectWidth == kLogicalWidth ? TPoint{} : path.Next();
    const TRect r = Bounds(at.X, at.Y, rectWidth, rectHeight);
    TPixel* screen = screens[i % screens.size()].data();
    CopyScaled(*backings[i % backings.size()], r, kScale,
               screen + std::size_t(r.Top) * kScale * kPhysicalWidth + std::size_t(r.Left) * kScale, kPhysicalWidth);
    benchmark::DoNotOptimize(screen);
    ++i;
  }
}
void ScaledPresentMove(benchmark::State& state) { ScaledPresent(state, GMoveRect.Width(), GMoveRect.Height()); }
void ScaledPresentScreen(benchmark::State& state) { ScaledPresent(state, kLogicalWidth, kLogicalHeight); }

// memcpy of the same physical pixels: the rows of the rectangle's blocks, from one physical
// screen to another.
void MemcpyPhysical(benchmark::State& state, int rectWidth, int rectHeight) {
  auto src = BufferRing(std::size_t(kPhysicalWidth) * kPhysicalHeight);
  auto dst = BufferRing(std::size_t(kPhysicalWidth) * kPhysicalHeight);
  TPenPath path(kLogicalWidth - rectWidth, kLogicalHeight - rectHeight);
  const std::size_t rowBytes = std::size_t(rectWidth) * kScale * 4;
  std::size_t i = 0;
  for (auto _ : state) {
    const TPoint at = rectWidth == kLogicalWidth ? TPoint{} : path.Next();
    const std::size_t first = std::size_t(at.Y) * kScale * kPhysicalWidth + std::size_t(at.X) * kScale;
    TPixel* to = dst[i % dst.size()].data() + first;
    const TPixel* from = src[i % src.size()].data() + first;
    for (int y = 0; y < rectHeight * kScale; ++y)
      std::memcpy(to + std::size_t(y) * kPhysicalWidth, from + std::size_t(y) * kPhysicalWidth, rowBytes);
    benchmark::DoNotOptimize(to);
    ++i;
  }
}
void MemcpyPhysicalMove(benchmark::State& state) { MemcpyPhysical(state, GMoveRect.Width(), GMoveRect.Height()); }
void MemcpyPhysicalScreen(benchmark::State& state) { MemcpyPhysical(state, kLogicalWidth, kLogicalHeight); }

BENCHMARK(PenMoveScale1);
BENCHMARK(PenMoveScale2);
BENCHMARK(ScaledPresentMove);
BENCHMARK(MemcpyPhysicalMove);
BENCHMARK(ScaledPresentScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(MemcpyPhysicalScreen)->Unit(benchmark::kMillisecond);

void PrintRatios(const std::map<std::string, double>& t) {
  const TRatioTable table(t, 44, 44);
  auto time = [&](const std::string& name) { return table.Time(name); };
  table.Row("pen move, scale 2 on 3840 x 2160", "pen move, scale 1 on 1920 x 1080 + present", time("PenMoveScale2"),
            time("PenMoveScale1") + time("ScaledPresentMove"), 1.0);
  table.Row("scaled present of a move's rectangle", "memcpy of its physical pixels", time("ScaledPresentMove"),
            time("MemcpyPhysicalMove"), 2.0);
  table.Row("scaled present of the whole screen", "memcpy of its physical pixels", time("ScaledPresentScreen"),
            time("MemcpyPhysicalScreen"), 2.0);
  std::printf("(a move's rectangle: %d x %d logical, %d x %d physical)\n", GMoveRect.Width(), GMoveRect.Height(),
              GMoveRect.Width() * kScale, GMoveRect.Height() * kScale);
}

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv, [](const TRatioReporter& reporter) { PrintRatios(reporter.CpuTimes); });
}
