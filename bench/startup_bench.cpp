// Start-up to an enabled main window, on the headless window system: the full-screen window and
// the splash inside it made and shown, the main window created (buffers sized, cursors, design
// pictures) and shown in that window, until the splash's one-second timer is armed, and the
// loop's first turn (the buffers made white and the saved drawing, the thumbnails, the chooser's
// first pages and the first paint, which run during the splash's second). The one second itself
// is the splash's own wait and is not measured; the figure "vs_limit" is (work + 1000 ms) /
// 1000 ms, an upper bound now that most of the work overlaps that second.
// Beside it: memcpy of the drawing's bytes, measured in the same run.
// After the benchmarks: where a start's time goes at 1920 x 1080 and 3840 x 2160, step by step,
// and the program itself started on an X screen of each size (Xvfb), timed until a click leaves
// a mark, as a ratio to the splash's one second ("... : 1.05x"); and the same on Wayland (sway)
// against X11 at 1920 x 1080, in time to usable and in peak memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchFolder.h"
#include "bench/MemcpyLimit.h"
#include "bench/UsableOnX11.h"
#include "pictures/FSplit.h"
#include "pictures/PictureStore.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/ui/Application.h"
#include "platform/ui/Timer.h"
#include "workspace/FTikoDaub.h"

namespace {

constexpr int SplashWaitMs = 1000;

// A program folder of the benchmark's own, with an empty picture folder.
class TProgramFolder : public TBenchFolder {
 public:
  TProgramFolder() : TBenchFolder("td-bench-") { std::filesystem::create_directories(Path() / "Images"); }
};

// One start of the program up to the armed splash timer; returns the milliseconds it took.
double StartOnce(int screenWidth, int screenHeight) {
  Application->Initialize(std::make_unique<THeadlessBackend>(screenWidth, screenHeight));
  const auto start = std::chrono::steady_clock::now();
  Application->Title = "Tiko Daub";
  Application->ShowScreenWindow(clBtnFace);
  FormSplit = new TFormSplit(nullptr);
  FormSplit->Show();
  Application->ProcessMessages();
  Application->Title = "Tiko Daub";
  Application->CreateForm(FormTikoDaub);
  FormTikoDaub->Show();  // runs FormShow, which arms the splash timer as its last step
  if (!FormSplit->Timer->Enabled()) throw std::logic_error("the splash timer was not armed");
  Application->ProcessMessages();  // the start's pictures and the first paint of the main window
  const auto end = std::chrono::steady_clock::now();
  Application->Shutdown();
  FormTikoDaub = nullptr;
  FormSplit = nullptr;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

void Report(benchmark::State& state, double totalMs) {
  const double workMs = totalMs / static_cast<double>(state.iterations());
  state.counters["work_ms"] = workMs;
  state.counters["vs_limit"] = (workMs + SplashWaitMs) / SplashWaitMs;
}

void RunStarts(benchmark::State& state, int screenWidth, int screenHeight) {
  double total = 0;
  for (auto _ : state) {
    const double ms = StartOnce(screenWidth, screenHeight);
    total += ms;
    state.SetIterationTime(ms / 1000.0);
  }
  Report(state, total);
}

// The very first start of a process: font configuration, glyph caches and the like are cold.
void BM_StartFirstInProcess(benchmark::State& state) {
  TProgramFolder folder;
  RunStarts(state, 1024, 768);
}
BENCHMARK(BM_StartFirstInProcess)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartEmptyFolder(benchmark::State& state) {
  TProgramFolder folder;
  RunStarts(state, 1024, 768);
}
BENCHMARK(BM_StartEmptyFolder)->UseManualTime()->Unit(benchmark::kMillisecond);

// A 3840 x 2160 screen whose last run left a drawing of its size.
void BM_StartWith4kPicture(benchmark::State& state) {
  TProgramFolder folder;
  {
    TBitmap picture(3840, 2160);
    picture.Canvas().Brush.Color = clTeal;
    picture.Canvas().FillRect(Rect(100, 100, 3000, 2000));
    picture.SaveToFile(folder / "Picture.bmp");
  }
  RunStarts(state, 3840 + 163, 2160 + 68);
}
BENCHMARK(BM_StartWith4kPicture)->UseManualTime()->Unit(benchmark::kMillisecond);

// The physical reference: copying the 4k drawing's pixels once, from memory not in cache.
void BM_Memcpy4kDrawing(benchmark::State& state) {
  const std::size_t bytes = std::size_t{3840} * 2160 * 4;
  MemcpyOutOfCache(state, bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Memcpy4kDrawing)->Unit(benchmark::kMillisecond);

// ---- where a start's time goes ----

// A returning user's program folder: the shipped clips and backgrounds, five slot pictures with
// the thumbnails a previous run wrote, and the drawing left at the last exit, each of the drawing's
// size for a screen of width x height.
class TUsersFolder : public TBenchFolder {
 public:
  TUsersFolder(int width, int height) : TBenchFolder("td-bench-user-") {
    namespace fs = std::filesystem;
    fs::create_directories(Path() / "Images");
    for (const char* folder : {"Clips", "Bmps"})
      fs::copy(fs::path(TD_SAMPLES) / folder, Path() / folder, fs::copy_options::recursive);
    TBitmap picture(width - 163, height - 68);
    for (int slot = 0; slot <= 5; ++slot) {
      picture.Canvas().Brush.Color = slot % 2 ? clTeal : clYellow;
      // Coloured away from the top-left corner, where the start-up to usable clicks on white.
      picture.Canvas().FillRect(Rect(600 + 50 * slot, 300, 1200, 800));
      picture.SaveToFile(slot == 0 ? *this / "Picture.bmp" : (Path() / SlotPictureName(slot)).string());
    }
  }
};

struct TStep {
  const char* Name;
  double Ms;
};

// One start on the headless window system, each step of it timed; the steps the show handler
// leaves to the splash's second (the drawing, the first present, the thumbnails, the first pages)
// are run one by one here in the order the program runs them.
std::vector<TStep> TimeSteps(int width, int height) {
  using TClock = std::chrono::steady_clock;
  std::vector<TStep> steps;
  auto last = TClock::now();
  auto step = [&](const char* name) {
    const auto now = TClock::now();
    steps.push_back({name, std::chrono::duration<double, std::milli>(now - last).count()});
    last = now;
  };
  Application->Initialize(std::make_unique<THeadlessBackend>(width, height));
  last = TClock::now();
  Application->Title = "Tiko Daub";
  Application->ShowScreenWindow(clBtnFace);
  FormSplit = new TFormSplit(nullptr);
  FormSplit->Show();
  Application->ProcessMessages();
  step("splash");
  Application->Title = "Tiko Daub";
  Application->CreateForm(FormTikoDaub);
  step("window creation");
  FormTikoDaub->Show();
  step("show and backing, to the splash's second");
  Application->RemovePosted(FormTikoDaub);
  FormTikoDaub->BlankStartDrawing();
  FormTikoDaub->LoadDrawing(TFormTikoDaub::WorkingPictureName);
  step("drawing, on white");
  FormTikoDaub->Update();
  FormTikoDaub->PresentPending();
  step("first present");
  FormTikoDaub->LoadSlotThumbnails();
  step("thumbnails");
  FormTikoDaub->ScanPictureFolders();
  FormTikoDaub->BuildNextClipPage();
  FormTikoDaub->BuildNextBackgroundPage();
  step("first page builds");
  Application->ProcessMessages();
  step("the rest of the first turn");
  FormTikoDaub->SaveSlotThumbnails();  // as an exit does, so that the next start finds them
  Application->Shutdown();
  FormTikoDaub = nullptr;
  FormSplit = nullptr;
  return steps;
}

void PrintSteps(int width, int height) {
  TUsersFolder folder(width, height);
  TimeSteps(width, height);  // the first start writes the thumbnails; the second is reported
  double total = 0;
  std::printf("start-up steps at %d x %d, a returning user's folder:\n", width, height);
  for (const TStep& s : TimeSteps(width, height)) {
    std::printf("  %-42s %7.1f ms\n", s.Name, s.Ms);
    total += s.Ms;
  }
  std::printf("  %-42s %7.1f ms\n", "all", total);
}

// The program itself on an X screen: a first start in a returning user's folder, then a second,
// each timed until a click leaves a mark, against the splash's one second. Scale 0 is the one the
// program chooses for the screen (2 at 3840 x 2160); 1 makes it draw every pixel itself.
void PrintUsableOnX11(int width, int height, int scale) {
#ifndef TD_PROGRAM
  (void)scale;
  std::printf("(start-up to usable at %d x %d: built without the program)\n", width, height);
#else
  TUsersFolder folder(width, height);
  for (const char* run : {"first start", "second start"}) {
    const std::optional<TUsableTimes> t = TimeStartToUsable(TD_PROGRAM, folder.Path(), width, height, scale);
    if (!t) {
      std::printf("(start-up to usable at %d x %d: no X screen, XTest or program here)\n", width, height);
      return;
    }
    std::printf("(%s at %d x %d: splash shown at %.0f ms, main window at %.0f ms, usable at %.0f ms)\n", run, width,
                height, t->SplashShownMs, t->MainShownMs, t->UsableMs);
    const std::string scaled = scale > 0 ? ", scale " + std::to_string(scale) : "";
    std::printf("start-up to usable, %d x %d%s, %s, vs the splash's second: %.2fx\n", width, height, scaled.c_str(),
                run, t->UsableMs / SplashWaitMs);
  }
#endif
}

// The program as a native Wayland client of sway against the program straight on the X screen,
// at the same size and in the same returning user's folder, started in turns so that the
// machine's load falls on both alike: the time until a click leaves a mark and the largest
// resident memory, Wayland's as a ratio of X11's. The first pair of starts writes the thumbnails
// and is not counted.
void PrintWaylandAgainstX11(int width, int height) {
#ifndef TD_PROGRAM
  std::printf("(Wayland against X11 at %d x %d: built without the program)\n", width, height);
#else
  constexpr int kPairs = 3;
  TUsersFolder folder(width, height);
  double x11Ms = 0, swayMs = 0, x11MiB = 0, swayMiB = 0;
  for (int pair = 0; pair < kPairs; ++pair) {
    const auto x11 = TimeStartToUsable(TD_PROGRAM, folder.Path(), width, height, 0, TDesktop::X11);
    const auto sway = TimeStartToUsable(TD_PROGRAM, folder.Path(), width, height, 0, TDesktop::Sway);
    if (!x11 || !sway) {
      std::printf("(Wayland against X11 at %d x %d: no X screen, XTest, sway or program here)\n", width, height);
      return;
    }
    std::printf("(X11: usable at %.0f ms, %.0f MiB; sway: usable at %.0f ms, %.0f MiB)\n", x11->UsableMs,
                x11->PeakMemoryMiB, sway->UsableMs, sway->PeakMemoryMiB);
    if (pair == 0) continue;
    x11Ms += x11->UsableMs;
    swayMs += sway->UsableMs;
    x11MiB += x11->PeakMemoryMiB;
    swayMiB += sway->PeakMemoryMiB;
  }
  std::printf("start-up to usable, %d x %d, Wayland (sway) vs X11: %.2fx\n", width, height, swayMs / x11Ms);
  std::printf("peak memory, %d x %d, Wayland (sway) vs X11: %.2fx\n", width, height, swayMiB / x11MiB);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) PrintSteps(width, height);
  PrintUsableOnX11(1920, 1080, 0);
  PrintUsableOnX11(3840, 2160, 0);
  PrintUsableOnX11(3840, 2160, 1);
  PrintWaylandAgainstX11(1920, 1080);
  return 0;
}
