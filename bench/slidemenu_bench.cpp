// The slide menu at the main window's size (92 x 466 open, rows of 58, 80 lines out and 40 in per
// tick) on a 1920 x 1080 headless window: one animation tick while it opens and closes (move,
// repaint of the uncovered and covered areas, present), and a hot-frame move from row to row
// (dispatch, frame, present), each beside a memcpy of the pixels concerned, on buffers larger
// than the caches. Then the wake-ups per second of the program's threads at rest with the menu
// closed and its timer on a real thread (target 0). Last, the time the menu takes to open on its
// real timer thread (seven ticks of 50 ms) while other programs keep every core busy, against the
// same opening on an idle machine.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RatioTable.h"
#include "controls/sliding/SlideMenu.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/PaintBox.h"

namespace {

constexpr int MenuWidth = 92, Row = 58, Rows = 8, OpenHeight = Row * Rows + 2;

// The main window's layout in brief: a drawing area painted from its bitmap, the menu above it
// in the top-right corner with ten pictures of 68 x 54.
struct TGalleryWindow {
  THeadlessBackend* Headless;
  TForm* Form;
  TSlideMenu* Menu;
  TBitmap Drawing;
  explicit TGalleryWindow(bool realThreads = false) {
    auto backend = std::make_unique<THeadlessBackend>(1920, 1080);
    Headless = backend.get();
    Headless->PaceWorkersOnClock = !realThreads;
    Application->Initialize(std::move(backend));
    Form = new TForm(Application);
    Form->BorderStyle = bsNone;
    Form->SetBounds(0, 0, 1920, 1080);
    Drawing.SetSize(1920, 1080);
    Drawing.Canvas().Brush.Color = RGB(250, 250, 240);
    Drawing.Canvas().FillRect(Drawing.BoundsRect());
    auto* area = new TPaintBox(Form);
    area->SetParent(Form);
    area->SetBounds(0, 0, 1920, 1080);
    area->OnPaint = [this, area](TObject*) {
      const TRect clip = area->Canvas().ClipRect();
      area->Canvas().CopyRect(clip, Drawing.Canvas(), clip);
    };
    auto* images = new TCustomImageList(Form, 68, 54);
    TStringList lines;
    for (int k = 0; k < 10; ++k) {
      TBitmap picture(68, 54);
      picture.Canvas().Brush.Color = RGB(25 * k, 200 - 15 * k, 90);
      picture.Canvas().FillRect(picture.BoundsRect());
      images->Add(picture);
      lines.Add(std::string(" | True | ") + (k == 3 ? "True" : "False") + " | " + std::to_string(k));
    }
    Menu = new TSlideMenu(Form);
    Menu->SetBounds(1920 - MenuWidth, 0, MenuWidth, Row);
    Menu->SetParent(Form);
    Menu->SetButtonCount(Rows);
    Menu->StepOut = 80;
    Menu->StepIn = 40;
    Menu->CloseOnClick = false;
    Menu->CheckRect = true;
    Menu->SetTextTransparent(true);
    Menu->SetImageList(images);
    Menu->BtnOffSet = 1;
    Menu->SetItems(lines);
    Form->Show();
    Application->ProcessMessages();
  }
  ~TGalleryWindow() { Application->Shutdown(); }

  void Open() {
    Menu->SlideOpen();
    while (Menu->Height() < OpenHeight) Tick();
  }
  // One tick as the timer delivers it, then the loop's turn that paints and presents.
  void Tick() {
    Menu->SlideTick(nullptr);
    Application->ProcessMessages();
  }
};

void BM_MenuTick(benchmark::State& state) {
  TGalleryWindow w;
  for (auto _ : state) {
    if (w.Menu->Height() >= OpenHeight) w.Menu->SlideShut();
    if (w.Menu->Height() <= Row) w.Menu->SlideOpen();
    w.Tick();
  }
}
BENCHMARK(BM_MenuTick);

void BM_MenuHotFrameMove(benchmark::State& state) {
  TGalleryWindow w;
  w.Open();
  int i = 0;
  for (auto _ : state) {
    const int row = 1 + (i++ % (Rows - 1));
    w.Headless->MouseMove(w.Form->WindowId(), 1920 - MenuWidth / 2, row * Row + Row / 2);
    Application->ProcessMessages();
  }
}
BENCHMARK(BM_MenuHotFrameMove);

// Copies a width x height block of 4-byte pixels between two 4k screens, at a moving place.
void MemcpyBlock(benchmark::State& state, int width, int height) {
  constexpr int W = 3840, H = 2160;
  std::vector<TPixel> from(static_cast<std::size_t>(W) * H, 1), to(from.size());
  int i = 0;
  for (auto _ : state) {
    const int x = (i * 97) % (W - width), y = (i * 61) % (H - height);
    for (int row = 0; row < height; ++row) {
      const std::size_t at = static_cast<std::size_t>(y + row) * W + x;
      std::memcpy(&to[at], &from[at], static_cast<std::size_t>(width) * sizeof(TPixel));
    }
    benchmark::DoNotOptimize(to.data());
    ++i;
  }
}

void BM_MemcpyOpenMenu(benchmark::State& state) { MemcpyBlock(state, MenuWidth, OpenHeight); }
BENCHMARK(BM_MemcpyOpenMenu);

void BM_MemcpyTwoRows(benchmark::State& state) { MemcpyBlock(state, MenuWidth, 2 * Row); }
BENCHMARK(BM_MemcpyTwoRows);

// Context switches of every thread of the process but the calling one, from /proc.
long OtherThreadsSwitches() {
  long total = 0;
  const std::string self = std::to_string(gettid());
  DIR* dir = opendir("/proc/self/task");
  if (!dir) return -1;
  while (dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.' || self == e->d_name) continue;
    std::ifstream status(std::string("/proc/self/task/") + e->d_name + "/status");
    std::string key;
    long value;
    while (status >> key)
      if (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") {
        if (status >> value) total += value;
      }
  }
  closedir(dir);
  return total;
}

// The menu opens and closes once on its real timer thread, then rests for a second: the threads
// other than this one must not run at all meanwhile, and no tick may come.
void BM_WakeUpsAtRest(benchmark::State& state) {
  TGalleryWindow w(true);
  w.Menu->SetInterval(5);
  auto pumpUntil = [&](auto done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < end) {
      Application->ProcessMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  w.Headless->MouseMove(w.Form->WindowId(), 1920 - 40, 20);
  pumpUntil([&] { return w.Menu->Height() >= OpenHeight; });
  w.Headless->MouseMove(w.Form->WindowId(), 500, 500);
  pumpUntil([&] { return !w.Menu->TimerRunning(); });
  Application->ProcessMessages();
  double perSecond = 0;
  for (auto _ : state) {
    const unsigned long ticks = w.Menu->TimerThread()->TicksDelivered();
    const long before = OtherThreadsSwitches();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long after = OtherThreadsSwitches();
    Application->ProcessMessages();
    perSecond =
        static_cast<double>(after - before) + static_cast<double>(w.Menu->TimerThread()->TicksDelivered() - ticks);
  }
  state.counters["wakeups_per_s"] = perSecond;
  state.counters["closed"] = w.Menu->Height() == Row ? 1 : 0;
}
BENCHMARK(BM_WakeUpsAtRest)->Iterations(1)->Unit(benchmark::kMillisecond);

// Other programs keeping every core busy: one spinning child process per core, at the same
// priority as this one, for as long as the object lives.
class TBusyCores {
 public:
  TBusyCores() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < cores; ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        volatile unsigned long spin = 0;
        for (;;) spin = spin + 1;
      }
      if (pid > 0) FChildren.push_back(pid);
    }
  }
  ~TBusyCores() {
    for (pid_t pid : FChildren) kill(pid, SIGKILL);
    for (pid_t pid : FChildren) waitpid(pid, nullptr, 0);
  }
  TBusyCores(const TBusyCores&) = delete;
  TBusyCores& operator=(const TBusyCores&) = delete;

 private:
  std::vector<pid_t> FChildren;
};

// The pointer comes onto the closed menu's face; the time until the menu is fully open, its ticks
// coming from its real timer thread at the main window's 50 ms. Then it closes again, untimed.
void RunMenuOpens(benchmark::State& state, bool busy) {
  TGalleryWindow w(true);
  w.Headless->AutoAdvance = false;
  std::unique_ptr<TBusyCores> load;
  if (busy) load = std::make_unique<TBusyCores>();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    w.Headless->MouseMove(w.Form->WindowId(), 1920 - MenuWidth / 2, 20);
    while (w.Menu->Height() < OpenHeight) Application->HandleMessage();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    w.Headless->MouseMove(w.Form->WindowId(), 500, 500);
    while (w.Menu->TimerRunning()) Application->HandleMessage();
  }
}

void BM_MenuOpenIdle(benchmark::State& state) { RunMenuOpens(state, false); }
BENCHMARK(BM_MenuOpenIdle)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

void BM_MenuOpenCoresBusy(benchmark::State& state) { RunMenuOpens(state, true); }
BENCHMARK(BM_MenuOpenCoresBusy)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  TRatioTable table(reporter.CpuTimes, 34, 26);
  table.Row("menu tick (move, paint, present)", "memcpy of the open menu", table.Time("BM_MenuTick"),
            table.Time("BM_MemcpyOpenMenu"), 2);
  table.Row("hot frame to the next row", "memcpy of two rows", table.Time("BM_MenuHotFrameMove"),
            table.Time("BM_MemcpyTwoRows"), 0);
  // Wall time: the opening's pace, not the work done.
  TRatioTable paced(reporter.RealTimes, 34, 26);
  paced.Row("menu open, every core busy", "menu open, idle machine",
            paced.Time("BM_MenuOpenCoresBusy/iterations:12/manual_time"),
            paced.Time("BM_MenuOpenIdle/iterations:12/manual_time"), 1.25);
  benchmark::Shutdown();
  return 0;
}
