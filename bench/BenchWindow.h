#pragma once
// Shared by the benchmark programs: the started main window on a headless screen of a given size
// and scale, in a program folder of its own, with mouse input injected at logical points and
// handled at once by the application's dispatch.
#include <memory>
#include <string>

#include "bench/BenchFolder.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/ui/Application.h"
#include "platform/ui/PaintBox.h"
#include "workspace/FTikoDaub.h"

class TBenchWindow {
 public:
  // Without auto-advance the backend's clock moves only when the benchmark moves it.
  TBenchWindow(const std::string& folderPrefix, int width, int height, int scale = 1, bool autoAdvance = true)
      : TBenchWindow(folderPrefix, std::make_unique<THeadlessBackend>(width, height, scale), autoAdvance) {}
  // On a headless backend of the caller's making (one that presents somewhere real, say).
  TBenchWindow(const std::string& folderPrefix, std::unique_ptr<THeadlessBackend> backend, bool autoAdvance = true)
      : FWidth(backend->ScreenRect().Width() * backend->Scale()), FScale(backend->Scale()), FFolder(folderPrefix) {
    FBackend = backend.get();
    FBackend->AutoAdvance = autoAdvance;
    Application->Initialize(std::move(backend));
    Application->CreateForm(FormTikoDaub);
    FormTikoDaub->Show();
    FormTikoDaub->SetEnabled(true);
    Application->ProcessMessages();
  }
  ~TBenchWindow() { Application->Shutdown(); }
  TBenchWindow(const TBenchWindow&) = delete;
  TBenchWindow& operator=(const TBenchWindow&) = delete;

  TFormTikoDaub& Form() { return *FormTikoDaub; }
  TPaintBox& Area() { return *FormTikoDaub->PaintBox(); }
  THeadlessBackend& Backend() { return *FBackend; }
  TWindowId Window() const { return FormTikoDaub->WindowId(); }
  const TBenchFolder& Folder() const { return FFolder; }
  int ScreenWidth() const { return FWidth; }
  int Scale() const { return FScale; }

  // A click in the middle of a control: move, press and release, then handled together.
  void Click(TControl* control) {
    const TPoint p = control->FormOrigin();
    const int x = (p.X + control->Width() / 2) * FScale, y = (p.Y + control->Height() / 2) * FScale;
    FBackend->MouseMove(Window(), x, y);
    FBackend->MouseDown(Window(), x, y);
    FBackend->MouseUp(Window(), x, y);
    Application->ProcessMessages();
  }
  // Mouse events at drawing-area points, each handled at once.
  void Down(TPoint p) {
    Inject(p, [&](int x, int y) { FBackend->MouseDown(Window(), x, y); });
  }
  void Move(TPoint p) {
    Inject(p, [&](int x, int y) { FBackend->MouseMove(Window(), x, y); });
  }
  void Up(TPoint p) {
    Inject(p, [&](int x, int y) { FBackend->MouseUp(Window(), x, y); });
  }

 private:
  // Sends an event at a drawing-area point where the screen shows it.
  template <class F>
  void Inject(TPoint p, F inject) {
    const TPoint o = FormTikoDaub->PaintBox()->FormOrigin();
    inject((o.X + p.X) * FScale, (o.Y + p.Y) * FScale);
    Application->ProcessMessages();
  }

  int FWidth, FScale;
  TBenchFolder FFolder;
  THeadlessBackend* FBackend = nullptr;
};
