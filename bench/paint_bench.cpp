// The painting gestures of the main window through its real handlers, on the headless window
// system with a 3840 x 2160 screen: each mouse event is injected into the backend and handled by
// the application's dispatch (handler, drawing into the drawing and onto the screen, present).
// With an X display of that size (Xvfb -screen 0 3840x2160x24) presents go to a real window the
// way the program presents on X11, from the backing kept in shared memory; without one they are
// copied into the headless screen.
// Each figure is printed beside the memory limit of the bytes it touches (memset or memcpy on
// buffers that do not sit in cache), and a move's whole cost beside the cost of drawing the same
// segment or burst into one bitmap, which it must stay within twice of.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/BenchWindow.h"
#include "bench/PenPath.h"
#include "bench/RatioTable.h"
#include "bench/X11PresentingBackend.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/system/Random.h"
#include "platform/ui/Application.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "workspace/FTikoDaub.h"
#include "workspace/PaintRules.h"

namespace {

constexpr int kScreenWidth = 3840, kScreenHeight = 2160;
constexpr std::size_t kRingBytes = std::size_t(256) << 20;

// ---- the started main window, shared by every benchmark ----

class TSession : public TBenchWindow {
 public:
  static TSession& Get() {
    static TSession session;
    return session;
  }

  // Brings the window back to the pen with its start settings and a white drawing.
  void Reset() {
    TFormTikoDaub& f = Form();
    for (TSpeedButton* toggle : {f.BtnRainbow(), f.BtnMultiPen(), f.BtnBezier()})
      if (toggle->Down()) Click(toggle);
    Click(f.ToolButton("BtnPen"));
    Click(f.BtnWidth2());
    Click(f.BtnClear());
    Application->ProcessMessages();
  }

 private:
  TSession() : TBenchWindow("paint_bench_", MakeBackend()) {}

  static std::unique_ptr<THeadlessBackend> MakeBackend() {
    if (auto x11 = TX11PresentingBackend::Create(kScreenWidth, kScreenHeight)) return x11;
    return std::make_unique<THeadlessBackend>(kScreenWidth, kScreenHeight);
  }
};

// Where a present of the main window goes, for the table's foot.
const char* PresentPath() {
  TSession& s = TSession::Get();
  const auto* x11 = dynamic_cast<const TX11PresentingBackend*>(&s.Backend());
  if (!x11) return "copied into the headless screen";
  return x11->PresentsInPlace(s.Form().Backing()) ? "X11, read by the server from the backing in shared memory"
                                                  : "X11, staged in shared memory";
}

std::vector<std::vector<TPixel>> BufferRing(std::size_t pixels) {
  const std::size_t length = std::max<std::size_t>(2, kRingBytes / (pixels * 4));
  return std::vector<std::vector<TPixel>>(length, std::vector<TPixel>(pixels, 0xFF123456u));
}

TSize DrawingSize() {
  TFormTikoDaub& f = TSession::Get().Form();
  return {f.DrawBitmap()->Width(), f.DrawBitmap()->Height()};
}

// ---- pen and eraser moves ----

void Stroke(benchmark::State& state, const char* tool) {
  TSession& s = TSession::Get();
  s.Reset();
  s.Click(s.Form().ToolButton(tool));
  s.Click(s.Form().BtnWidth60());
  TPenPath path(s.Area().Width(), s.Area().Height());
  s.Down(path.Current());
  for (auto _ : state) s.Move(path.Next());
  s.Up(path.Current());
}
void PenMove180(benchmark::State& state) { Stroke(state, "BtnPen"); }

// ---- pen moves arriving faster than the display's frames ----

constexpr int kFrameMs = 16;  // 60 Hz

// CPU time the X server has used so far, in milliseconds; -1 without a local X server. Its
// process id is in the lock file of the display.
double ServerCpuMs() {
  const char* display = std::getenv("DISPLAY");
  if (!display || display[0] != ':') return -1;
  FILE* lock =
      std::fopen(("/tmp/.X" + std::string(display + 1, std::strcspn(display + 1, ".")) + "-lock").c_str(), "r");
  if (!lock) return -1;
  long pid = 0;
  const bool read = std::fscanf(lock, "%ld", &pid) == 1;
  std::fclose(lock);
  FILE* stat = read ? std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r") : nullptr;
  if (!stat) return -1;
  char line[1024] = {};
  const bool got = std::fgets(line, sizeof line, stat) != nullptr;
  std::fclose(stat);
  const char* after = got ? std::strrchr(line, ')') : nullptr;
  unsigned long utime = 0, stime = 0;
  // After the command: state, then fields 4 to 13, then user and system time in clock ticks.
  if (!after || std::sscanf(after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2)
    return -1;
  return double(utime + stime) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// The X server's CPU per 100 moves, by benchmark name, for the table.
std::map<std::string, double>& ServerCpuPer100() {
  static std::map<std::string, double> figures;
  return figures;
}

// Pen moves from a pointer reporting at hz: the moves of one frame reach the loop together, as
// the window system hands over what came while the program was busy presenting, and a frame
// passes before the next ones. Paced, the loop presents once per frame; unpaced, every move.
// The time reported is per move.
void PenMovesAt(benchmark::State& state, int hz, bool paced) {
  TSession& s = TSession::Get();
  s.Reset();
  s.Click(s.Form().ToolButton("BtnPen"));
  s.Click(s.Form().BtnWidth60());
  THeadlessBackend& backend = s.Backend();
  backend.FrameInterval = paced ? kFrameMs : 0;
  const int perFrame = std::max(1, hz * kFrameMs / 1000);
  const TPoint o = s.Area().FormOrigin();
  TPenPath path(s.Area().Width(), s.Area().Height());
  s.Down(path.Current());
  const double serverBefore = ServerCpuMs();
  std::int64_t moves = 0;
  for (auto _ : state) {
    for (int i = 0; i < perFrame; ++i) {
      const TPoint p = path.Next();
      backend.MouseMove(s.Window(), o.X + p.X, o.Y + p.Y);
    }
    Application->ProcessMessages();
    backend.AdvanceTime(kFrameMs);
    moves += perFrame;
  }
  const double serverAfter = ServerCpuMs();
  s.Up(path.Current());
  backend.FrameInterval = 0;
  state.SetItemsProcessed(moves);
  state.counters["per_move"] =
      benchmark::Counter(double(moves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (serverBefore >= 0 && serverAfter >= 0 && moves > 0)
    ServerCpuPer100()["PenMoves" + std::to_string(hz) + "Hz" + (paced ? "Paced" : "Unpaced")] =
        (serverAfter - serverBefore) * 100.0 / double(moves);
}
void PenMoves1000HzPaced(benchmark::State& state) { PenMovesAt(state, 1000, true); }
void PenMoves1000HzUnpaced(benchmark::State& state) { PenMovesAt(state, 1000, false); }
void PenMoves125HzPaced(benchmark::State& state) { PenMovesAt(state, 125, true); }
void PenMoves125HzUnpaced(benchmark::State& state) { PenMovesAt(state, 125, false); }
void EraserMove(benchmark::State& state) { Stroke(state, "BtnGum"); }

// The same segments drawn into one bitmap of the drawing's size with its own canvas.
void Segment(benchmark::State& state, int width) {
  const TSize size = DrawingSize();
  TBitmap bitmap(size.cx, size.cy);
  TCanvas& c = bitmap.Canvas();
  c.Pen.Width = width;
  c.Pen.Color = clBlack;
  TPenPath path(size.cx, size.cy - 26);
  c.MoveTo(path.Current().X, path.Current().Y);
  for (auto _ : state) {
    const TPoint p = path.Next();
    c.LineTo(p.X, p.Y);
  }
}
void PenSegment180(benchmark::State& state) { Segment(state, 180); }
void EraserSegment90(benchmark::State& state) { Segment(state, 90); }

// memset of the rows of a 20-pixel segment's capsule at the path's places, in a drawing-sized
// buffer: the bytes one canvas must write.
void MemsetCapsule(benchmark::State& state, int width) {
  const TSize size = DrawingSize();
  auto ring = BufferRing(std::size_t(size.cx) * size.cy);
  TPenPath path(size.cx, size.cy - 26);
  const int r = width / 2;
  std::size_t i = 0;
  for (auto _ : state) {
    const TPoint a = path.Current(), b = path.Next();
    TPixel* bits = ring[i].data();
    for (int dy = -r; dy < r; ++dy) {
      const int h = static_cast<int>(std::sqrt(double(r) * r - double(dy) * dy));
      const int x0 = std::min(a.X, b.X) - h, x1 = std::max(a.X, b.X) + h;
      std::memset(bits + std::size_t(b.Y + dy) * size.cx + x0, 0, std::size_t(x1 - x0) * 4);
    }
    benchmark::DoNotOptimize(bits);
    i = (i + 1) % ring.size();
  }
}
void MemsetCapsule180(benchmark::State& state) { MemsetCapsule(state, 180); }
void MemsetCapsule90(benchmark::State& state) { MemsetCapsule(state, 90); }

// What the platform adds to every move: dispatching a move that draws nothing, and presenting
// the rectangle a segment touched.
void IdleMoveDispatch(benchmark::State& state) {
  TSession& s = TSession::Get();
  s.Reset();
  TPenPath path(s.Area().Width(), s.Area().Height());
  for (auto _ : state) s.Move(path.Next());
}

// The rectangle a segment of the path touched with a pen of the width, in form coordinates.
TRect CapsuleRect(TPenPath& path, int width) {
  const TPoint o = TSession::Get().Area().FormOrigin();
  const int r = width / 2;
  const TPoint a = path.Current(), b = path.Next();
  return {std::min(a.X, b.X) - r + o.X, std::min(a.Y, b.Y) - r + o.Y, std::max(a.X, b.X) + r + o.X,
          std::max(a.Y, b.Y) + r + o.Y};
}

void PresentCapsule(benchmark::State& state, int width) {
  TSession& s = TSession::Get();
  s.Reset();
  TPenPath path(s.Area().Width(), s.Area().Height());
  for (auto _ : state) {
    s.Form().NoteDrawn(CapsuleRect(path, width));
    Application->ProcessMessages();
  }
}
void PresentCapsule180(benchmark::State& state) { PresentCapsule(state, 180); }
void PresentCapsule90(benchmark::State& state) { PresentCapsule(state, 90); }

// On X11, the same rectangles of a copy of the backing in the process's own memory, which the
// presenter first copies into shared memory: what presenting the backing in place saves.
void PresentCapsuleStaged180(benchmark::State& state) {
  TSession& s = TSession::Get();
  if (!dynamic_cast<TX11PresentingBackend*>(&s.Backend())) {
    state.SkipWithError("no X display of the screen's size: presents go to the headless screen");
    return;
  }
  s.Reset();
  TBitmap copy;
  copy.Assign(s.Form().Backing());
  TPenPath path(s.Area().Width(), s.Area().Height());
  for (auto _ : state) {
    s.Backend().Present(s.Window(), copy, CapsuleRect(path, 180));
    s.Backend().Flush();
  }
}

// ---- spray ----

void SprayMove180MultiPen(benchmark::State& state) {
  TSession& s = TSession::Get();
  s.Reset();
  s.Click(s.Form().ToolButton("BtnSpruz"));
  s.Click(s.Form().BtnWidth60());
  s.Click(s.Form().BtnMultiPen());
  TPenPath path(s.Area().Width(), s.Area().Height());
  s.Down(path.Current());
  for (auto _ : state) s.Move(path.Next());
  s.Up(path.Current());
}

// The same eight bursts of 121 tries with 7-pixel dots, drawn into one bitmap.
void SprayBurstsOneBitmap(benchmark::State& state) {
  const TSize size = DrawingSize();
  TBitmap bitmap(size.cx, size.cy);
  TCanvas& c = bitmap.Canvas();
  TFormTikoDaub& f = TSession::Get().Form();
  TPenPath path(size.cx, size.cy - 26);
  const int w = 120, d = w / 2;
  for (auto _ : state) {
    std::array<TPoint, 8> star;
    if (!MultiPenStar(path.Next(), {f.PaintBox()->Width() / 2, f.PaintBox()->Height() / 2}, star)) continue;
    for (const TPoint& p : star)
      for (int n = 0; n <= w; ++n) {
        const int e = Random(w) - d, g = Random(w) - d;
        if (d <= std::sqrt(double(e) * e + double(g) * g)) continue;
        const int x = p.X + e, y = p.Y + g;
        for (const TPoint o :
             {TPoint{0, 0}, TPoint{1, 0}, TPoint{0, 1}, TPoint{1, 1}, TPoint{-1, 1}, TPoint{-1, 0}, TPoint{0, -1}})
          c.SetPixels(x + o.X, y + o.Y, clBlack);
      }
  }
}

// memset of the bytes of one canvas's spray pixels: 8 bursts of at most 121 dots of 7 pixels.
void MemsetSprayPixels(benchmark::State& state) {
  auto ring = BufferRing(std::size_t(kScreenWidth) * kScreenHeight);
  const std::size_t bytes = std::size_t(8) * 121 * 7 * 4;
  std::size_t i = 0, offset = 0;
  for (auto _ : state) {
    std::memset(reinterpret_cast<char*>(ring[i].data()) + offset, 0, bytes);
    benchmark::DoNotOptimize(ring[i].data());
    offset = (offset + bytes * 37) % (ring[i].size() * 4 - bytes);
    i = (i + 1) % ring.size();
  }
}

// ---- whole gestures: rainbow filled ellipse, flood fill, undo ----

void RainbowEllipseWholeArea(benchmark::State& state) {
  TSession& s = TSession::Get();
  s.Reset();
  s.Click(s.Form().ToolButton("BtnCircFill"));
  s.Click(s.Form().BtnRainbow());
  const TPoint corner{s.Area().Width(), s.Area().Height()};
  for (auto _ : state) {
    s.Down({0, 0});
    s.Up(corner);
  }
}

// The limit of that gesture: the undo copy, the rings' pixels and the copy to the screen.
double RingPixels(int width, int height) {
  double pixels = 0;
  for (int w = width, h = height; w > 0 && h > 0; w -= 10, h -= 10) pixels += std::numbers::pi / 4 * w * h;
  return pixels;
}

void FloodFillWholeArea(benchmark::State& state) {
  TSession& s = TSession::Get();
  s.Reset();
  s.Click(s.Form().ToolButton("BtnFill"));
  s.Click(s.Form().BtnRainbow());  // every fill a new colour, so each fills the whole drawing
  for (auto _ : state) {
    s.Down({100, 100});
    s.Up({100, 100});
  }
}

void SaveUndo(benchmark::State& state) {
  TSession& s = TSession::Get();
  s.Reset();
  for (auto _ : state) s.Form().SaveUndo();
}

void UndoClick(benchmark::State& state) {
  TSession& s = TSession::Get();
  s.Reset();
  for (auto _ : state) s.Click(s.Form().BtnUndo());
}

// ---- memory limits of whole drawings ----

std::size_t DrawingBytes() {
  const TSize size = DrawingSize();
  return std::size_t(size.cx) * size.cy * 4;
}

void MemcpyDrawing(benchmark::State& state) {
  const std::size_t pixels = DrawingBytes() / 4;
  auto src = BufferRing(pixels), dst = BufferRing(pixels);
  std::size_t i = 0;
  for (auto _ : state) {
    std::memcpy(dst[i].data(), src[i].data(), pixels * 4);
    benchmark::DoNotOptimize(dst[i].data());
    i = (i + 1) % src.size();
  }
}

void MemsetDrawing(benchmark::State& state) {
  const std::size_t pixels = DrawingBytes() / 4;
  auto ring = BufferRing(pixels);
  std::size_t i = 0;
  for (auto _ : state) {
    std::memset(ring[i].data(), 0, pixels * 4);
    benchmark::DoNotOptimize(ring[i].data());
    i = (i + 1) % ring.size();
  }
}

BENCHMARK(PenMove180);
BENCHMARK(PenSegment180);
BENCHMARK(MemsetCapsule180);
BENCHMARK(PenMoves1000HzPaced);
BENCHMARK(PenMoves1000HzUnpaced);
BENCHMARK(PenMoves125HzPaced);
BENCHMARK(PenMoves125HzUnpaced);
BENCHMARK(EraserMove);
BENCHMARK(EraserSegment90);
BENCHMARK(MemsetCapsule90);
BENCHMARK(IdleMoveDispatch);
BENCHMARK(PresentCapsule180);
BENCHMARK(PresentCapsule90);
BENCHMARK(PresentCapsuleStaged180);
BENCHMARK(SprayMove180MultiPen);
BENCHMARK(SprayBurstsOneBitmap);
BENCHMARK(MemsetSprayPixels);
BENCHMARK(RainbowEllipseWholeArea)->Unit(benchmark::kMillisecond);
BENCHMARK(FloodFillWholeArea)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveUndo)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoClick)->Unit(benchmark::kMillisecond);
BENCHMARK(MemcpyDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(MemsetDrawing)->Unit(benchmark::kMillisecond);

// One line per figure, the ratio last as a number followed by "x": a pen move (its share of a
// frame's moves) beside the pen segment into one bitmap, and the X server's CPU per 100 moves
// paced beside unpaced.
template <class Time>
void PrintPacedRows(const Time& time) {
  const double segment = time("PenSegment180");
  for (const int hz : {1000, 125}) {
    const int perFrame = std::max(1, hz * kFrameMs / 1000);
    const std::string stem = "PenMoves" + std::to_string(hz) + "Hz";
    for (const char* mode : {"Paced", "Unpaced"}) {
      const double perMove = time(stem + mode) / perFrame;
      if (perMove > 0 && segment > 0)
        std::printf("pen move 180, input %d Hz, %s: %.2fx\n", hz, mode[0] == 'P' ? "paced" : "unpaced",
                    perMove / segment);
    }
    const auto& server = ServerCpuPer100();
    const auto paced = server.find(stem + "Paced"), unpaced = server.find(stem + "Unpaced");
    if (paced != server.end() && unpaced != server.end() && unpaced->second > 0)
      std::printf("X server CPU per 100 moves, input %d Hz, paced beside unpaced (%.1f ms, %.1f ms): %.2fx\n", hz,
                  paced->second, unpaced->second, paced->second / unpaced->second);
  }
}

void PrintRatios(const std::map<std::string, double>& t) {
  const TRatioTable table(t, 40, 34);
  auto time = [&](const std::string& name) { return table.Time(name); };
  auto row = [&](const std::string& op, const std::string& limit, double opTime, double limitTime, double target) {
    table.Row(op, limit, opTime, limitTime, target);
  };
  row("pen move 180 (dispatch, 2 canvases)", "pen segment into one bitmap", time("PenMove180"), time("PenSegment180"),
      2.0);
  row("pen segment 180, one bitmap", "memset of its capsule rows", time("PenSegment180"), time("MemsetCapsule180"), 0);
  row("pen move 180 (dispatch, 2 canvases)", "memset of its capsule rows x 2", time("PenMove180"),
      2 * time("MemsetCapsule180"), 0);
  row("  of which: dispatch of a move", "pen segment into one bitmap", time("IdleMoveDispatch"), time("PenSegment180"),
      0);
  row("  of which: present of its rectangle", "pen segment into one bitmap", time("PresentCapsule180"),
      time("PenSegment180"), 0);
  row("  drawing, both canvases (the rest)", "pen segment into one bitmap",
      time("PenMove180") - time("IdleMoveDispatch") - time("PresentCapsule180"), time("PenSegment180"), 0);
  row("  (the present staged, for comparison)", "pen segment into one bitmap", time("PresentCapsuleStaged180"),
      time("PenSegment180"), 0);
  PrintPacedRows(time);
  row("eraser move 90 (dispatch, 2 canvases)", "eraser segment into one bitmap", time("EraserMove"),
      time("EraserSegment90"), 2.0);
  row("eraser move 90 (dispatch, 2 canvases)", "memset of its capsule rows x 2", time("EraserMove"),
      2 * time("MemsetCapsule90"), 0);
  row("  of which: present of its rectangle", "eraser segment into one bitmap", time("PresentCapsule90"),
      time("EraserSegment90"), 0);
  row("  drawing, both canvases (the rest)", "eraser segment into one bitmap",
      time("EraserMove") - time("IdleMoveDispatch") - time("PresentCapsule90"), time("EraserSegment90"), 0);
  row("spray move 180 multi-pen (dispatch)", "8 bursts into one bitmap", time("SprayMove180MultiPen"),
      time("SprayBurstsOneBitmap"), 2.0);
  row("spray move 180 multi-pen (dispatch)", "memset of its pixels x 2", time("SprayMove180MultiPen"),
      2 * time("MemsetSprayPixels"), 0);
  const TSize size = DrawingSize();
  const double drawingBytes = double(DrawingBytes());
  const double memsetPerByte = time("MemsetDrawing") / drawingBytes;
  const double ringsBytes = RingPixels(TSession::Get().Area().Width(), TSession::Get().Area().Height()) * 4;
  // Undo copy (memcpy), the rings (memset of their pixels), the changed area to the screen and
  // presented (two memcpy of the drawing area).
  row("rainbow filled ellipse, whole area", "memcpy x 3 + memset of ring pixels", time("RainbowEllipseWholeArea"),
      3 * time("MemcpyDrawing") + memsetPerByte * ringsBytes, 0);
  // Undo copy, the fill, the copy to the screen and the present.
  row("flood fill, whole area", "memcpy x 3 + memset", time("FloodFillWholeArea"),
      3 * time("MemcpyDrawing") + time("MemsetDrawing"), 0);
  row("SaveUndo", "memcpy of the drawing", time("SaveUndo"), time("MemcpyDrawing"), 0);
  row("undo click (exchange, show, present)", "memcpy of the drawing x 2", time("UndoClick"), 2 * time("MemcpyDrawing"),
      0);
  std::printf("(drawing %d x %d; ring pixels of the ellipse %.0f)\n", size.cx, size.cy, ringsBytes / 4);
  std::printf("(presents: %s)\n", PresentPath());
}

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv, [](const TRatioReporter& reporter) { PrintRatios(reporter.CpuTimes); });
}
