// The chooser's pages with the pictures that ship with the program: building a page of 33 clips
// against decoding the same 33 files (the decoding is the work a page cannot avoid), beside
// memcpy of the decoded pixels; and the start-up with the shipped "Clips" and "Bmps" (the first
// page of each kind built) against the start-up with empty folders, each up to the armed splash
// timer. Last, a press of the next-page button until the page is on the screen, with a folder of
// over a thousand clips (so a page is left to build after the turn) against the same press once
// every page is built.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/StartUp.h"
#include "bench/BenchFolder.h"
#include "bench/MemcpyLimit.h"
#include "bench/RatioTable.h"
#include "pictures/CellPictures.h"
#include "pictures/FClips.h"
#include "pictures/FSplit.h"
#include "pictures/Stringhl.h"
#include "pictures/Util.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Picture.h"
#include "platform/system/Random.h"
#include "platform/ui/Application.h"
#include "platform/ui/Timer.h"
#include "workspace/FTikoDaub.h"

namespace fs = std::filesystem;

namespace {

// A program folder holding the shipped samples, or empty picture folders.
class TProgramFolder : public TBenchFolder {
 public:
  explicit TProgramFolder(bool samples) : TBenchFolder("td-chooser-bench-") {
    fs::create_directories(Path() / "Images");
    for (const char* folder : {"Clips", "Bmps"}) {
      if (samples)
        fs::copy(fs::path(TD_SAMPLES) / folder, Path() / folder, fs::copy_options::recursive);
      else
        fs::create_directories(Path() / folder);
    }
  }
};

// The program's windows as the program entry makes them, until the splash timer is armed.
void StartProgram() {
  CreateProgramWindows();
  FormTikoDaub->Show();
  if (!FormSplit->Timer->Enabled()) throw std::logic_error("the splash timer was not armed");
  Application->ProcessMessages();
}

void EndProgram() {
  Application->Shutdown();
  FormTikoDaub = nullptr;
  FormClips = nullptr;
  FormSplit = nullptr;
}

void RunStarts(benchmark::State& state, bool samples) {
  TProgramFolder folder(samples);
  for (auto _ : state) {
    Application->Initialize(std::make_unique<THeadlessBackend>(1024, 768));
    const auto start = std::chrono::steady_clock::now();
    StartProgram();
    const auto end = std::chrono::steady_clock::now();
    EndProgram();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}

void BM_StartEmptyFolders(benchmark::State& state) { RunStarts(state, false); }
BENCHMARK(BM_StartEmptyFolders)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_StartShippedContent(benchmark::State& state) { RunStarts(state, true); }
BENCHMARK(BM_StartShippedContent)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

// The first 33 shipped clips in name order: the page a pool drawn always from its front gets.
std::vector<std::string> First33Clips(const TProgramFolder& folder) {
  TStringList files;
  ListFiles(folder / "Clips", "*.*", &files);
  std::vector<std::string> first(files.begin(), files.end());
  first.resize(std::min<std::size_t>(first.size(), ChooserPageCells));
  return first;
}

void BM_BuildClipPage(benchmark::State& state) {
  TProgramFolder folder(true);
  TScopedRandomSource front([](int) { return 0; });
  Application->Initialize(std::make_unique<THeadlessBackend>(1024, 768));
  StartProgram();
  for (auto _ : state) {
    state.PauseTiming();
    FormTikoDaub->SHClipsAux()->Strings().Clear();
    FormTikoDaub->SHBmpsAux()->Strings().Clear();
    FormTikoDaub->ScanPictureFolders();
    FormClips->ImageListClip->Clear();
    state.ResumeTiming();
    FormTikoDaub->BuildNextClipPage();
    FormTikoDaub->FinishPageBuilds();
  }
  EndProgram();
}
BENCHMARK(BM_BuildClipPage)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_Decode33Clips(benchmark::State& state) {
  TProgramFolder folder(true);
  const std::vector<std::string> files = First33Clips(folder);
  TPicture picture;
  for (auto _ : state)
    for (const std::string& file : files) {
      picture.LoadFromFile(file);
      benchmark::DoNotOptimize(picture.Graphic()->Bits());
    }
}
BENCHMARK(BM_Decode33Clips)->Unit(benchmark::kMillisecond)->MinTime(2);

// The files of the first background page: those of the first sub-folder of "Bmps".
TStringList FirstBackgroundPage(const fs::path& bmps) {
  TStringList folders, files;
  ListFolders(bmps.string(), "*.*", &folders);
  if (folders.Count() > 0) ListFiles((bmps / folders[0]).string(), "*.*", &files);
  return files;
}

// The first background page's cells, one file after the other on this thread (black-and-white
// pages are scaled from their bits without being decoded whole).
void BM_MakeBackgroundCells(benchmark::State& state) {
  TProgramFolder folder(true);
  const TStringList files = FirstBackgroundPage(folder / "Bmps");
  TPicture picture;
  for (auto _ : state)
    for (const std::string& file : files)
      benchmark::DoNotOptimize(MakeCellPicture(file, TCellFit::CopyPixels, ChooserPicture, picture));
}
BENCHMARK(BM_MakeBackgroundCells)->Unit(benchmark::kMillisecond);

// The cells of the first 33 clips, one file after the other on this thread: decoding and scaling.
void BM_MakeClipCells(benchmark::State& state) {
  TProgramFolder folder(true);
  const std::vector<std::string> files = First33Clips(folder);
  TPicture picture;
  for (auto _ : state)
    for (const std::string& file : files)
      benchmark::DoNotOptimize(MakeCellPicture(file, TCellFit::Stretch, ChooserPicture, picture));
}
BENCHMARK(BM_MakeClipCells)->Unit(benchmark::kMillisecond);

// The physical reference: the decoded pixels of the 33 clips copied once, out of cache.
void BM_Memcpy33Clips(benchmark::State& state) {
  MemcpyOutOfCache(state, std::size_t{384} * 384 * 4 * ChooserPageCells);
}
BENCHMARK(BM_Memcpy33Clips)->Unit(benchmark::kMillisecond);

// The decoded pixels of the first background page's 1600 x 1120 pictures copied once.
void BM_MemcpyBackgrounds(benchmark::State& state) {
  const auto pages = static_cast<std::size_t>(FirstBackgroundPage(fs::path(TD_SAMPLES) / "Bmps").Count());
  MemcpyOutOfCache(state, std::size_t{1600} * 1120 * 4 * std::max<std::size_t>(pages, 1));
}
BENCHMARK(BM_MemcpyBackgrounds)->Unit(benchmark::kMillisecond);

// A headless window system that notes when a window was last presented.
class TPresentClock : public THeadlessBackend {
 public:
  TPresentClock() : THeadlessBackend(1024, 768) {}
  void Present(TWindowId window, const TBitmap& backing, const TRect& rect) override {
    THeadlessBackend::Present(window, backing, rect);
    LastPresent = std::chrono::steady_clock::now();
    ++Presents;
  }
  std::chrono::steady_clock::time_point LastPresent;
  unsigned long Presents = 0;
};

// The shipped clips twenty times over under names of their own: 1,140 clips, 35 pages.
class TLargeClipFolder : public TBenchFolder {
 public:
  TLargeClipFolder() : TBenchFolder("td-chooser-turn-bench-") {
    fs::create_directories(Path() / "Images");
    fs::create_directories(Path() / "Bmps");
    fs::create_directories(Path() / "Clips");
    for (int copy = 0; copy < 20; ++copy)
      for (const auto& clip : fs::directory_iterator(fs::path(TD_SAMPLES) / "Clips"))
        fs::copy_file(clip.path(), Path() / "Clips" / (std::to_string(copy) + "-" + clip.path().filename().string()));
  }
};

// Presses of the next-page button, each timed from the press to the present of the turned page.
// With buildsLeft, the pool still holds pages to build; otherwise every page was built first.
void RunPageTurns(benchmark::State& state, bool buildsLeft) {
  TLargeClipFolder folder;
  auto backend = std::make_unique<TPresentClock>();
  TPresentClock* clock = backend.get();
  clock->AutoAdvance = false;
  Application->Initialize(std::move(backend));
  StartProgram();
  FormTikoDaub->SetEnabled(true);  // as the closing splash leaves it
  // One page ahead of the user, as the chooser's opening leaves it; or every page built.
  if (buildsLeft)
    FormTikoDaub->BuildNextClipPage();
  else
    while (FormTikoDaub->BuildNextClipPage()) FormTikoDaub->FinishPageBuilds();
  FormTikoDaub->FinishPageBuilds();
  FormClips->Show();
  Application->ProcessMessages();
  const TWindowId window = FormClips->WindowId();
  for (auto _ : state) {
    const int page = FormClips->ClipPage();
    const unsigned long presents = clock->Presents;
    const auto start = std::chrono::steady_clock::now();
    clock->MouseMove(window, 660, 462);
    clock->MouseDown(window, 660, 462);
    clock->MouseUp(window, 660, 462);
    for (int turn = 0; FormClips->ClipPage() == page || clock->Presents == presents; ++turn) {
      if (turn == 1000) {
        state.SkipWithError("the press did not turn the page");
        break;
      }
      Application->HandleMessage();
    }
    state.SetIterationTime(std::chrono::duration<double>(clock->LastPresent - start).count());
    Application->ProcessMessages();  // the build that waited for the turn, untimed
    if (buildsLeft && FormTikoDaub->SHClipsAux()->Strings().Count() == 0) {
      state.SkipWithError("the pool ran dry");
      break;
    }
  }
  EndProgram();
}

void BM_PageTurnBuildLeft(benchmark::State& state) { RunPageTurns(state, true); }
BENCHMARK(BM_PageTurnBuildLeft)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_PageTurnNothingToBuild(benchmark::State& state) { RunPageTurns(state, false); }
BENCHMARK(BM_PageTurnNothingToBuild)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void PrintRatios(const std::map<std::string, double>& times, const char* title, bool wallTime) {
  std::printf("\n%s", title);
  const TRatioTable table(times, 28, 24);
  table.Row("page of 33 shipped clips", "decoding the 33 files", table.Time("BM_BuildClipPage/min_time:2.000"),
            table.Time("BM_Decode33Clips/min_time:2.000"), 1.25);
  table.Row("decoding the 33 files", "memcpy of their pixels", table.Time("BM_Decode33Clips/min_time:2.000"),
            table.Time("BM_Memcpy33Clips"), 0);
  table.Row("33 clip cells, one thread", "decoding the 33 files", table.Time("BM_MakeClipCells"),
            table.Time("BM_Decode33Clips/min_time:2.000"), 0);
  table.Row("first background page", "memcpy of their pixels", table.Time("BM_MakeBackgroundCells"),
            table.Time("BM_MemcpyBackgrounds"), 0);
  table.Row("start, shipped content", "start, empty folders",
            table.Time("BM_StartShippedContent/min_time:2.000/manual_time"),
            table.Time("BM_StartEmptyFolders/min_time:2.000/manual_time"), 1.15);
  // Time to the screen is wall time; the CPU time of a turn includes the build that follows it.
  if (wallTime)
    table.Row("turn, a page left to build", "turn, nothing to build",
              table.Time("BM_PageTurnBuildLeft/iterations:20/manual_time"),
              table.Time("BM_PageTurnNothingToBuild/iterations:20/manual_time"), 1.5);
}

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv, [](const TRatioReporter& reporter) {
    PrintRatios(reporter.RealTimes, "Wall time:", true);
    PrintRatios(reporter.CpuTimes, "CPU time:", false);
  });
}
