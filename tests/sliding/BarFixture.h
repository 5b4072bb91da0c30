#pragma once
// A form on the headless window system holding slide button bars, with helpers that step their
// timers one tick at a time on the virtual clock, move the pointer over them and read what they
// painted. The bars' pictures are strips of solid cells, each segment its own colour.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/sliding/SlideButtonBar.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

class TBarTest : public ::testing::Test {
 protected:
  static constexpr int Tick = 50;  // the bars' default interval

  void SetUp() override {
    auto backend = std::make_unique<THeadlessBackend>(800, 600);
    Headless = backend.get();
    Application->Initialize(std::move(backend));
    Application->OnException = [this](TObject*, const std::exception& e) { Errors.push_back(e.what()); };
    Form = new TForm(Application);
    Form->BorderStyle = bsNone;
    Form->SetBounds(30, 20, 600, 300);
    Form->SetColor(clWhite);
    Form->AfterConstruction();
  }

  void TearDown() override {
    Application->Shutdown();
    EXPECT_TRUE(Errors.empty()) << Errors.front();
  }

  // The colour of segment i of a strip made by Strip.
  static TColor SegmentColor(int i) {
    static const TColor colors[] = {clTeal, clRed, clLime, clBlue, clYellow, clFuchsia, clAqua, clMaroon, clNavy};
    return colors[i % 9];
  }

  // A picture of count segments, each segmentWidth x height in its own colour.
  static void Strip(TBitmap& b, int count, int segmentWidth, int height) {
    b.SetSize(count * segmentWidth, height);
    for (int i = 0; i < count; ++i) {
      b.Canvas().Brush.Color = SegmentColor(i);
      b.Canvas().FillRect(Bounds(i * segmentWidth, 0, segmentWidth, height));
    }
  }

  // A bar on the form at (left, top), closed to its handle, showing the form.
  TSlideButtonBar* MakeBar(int count, int segmentWidth, TSlideBDirection direction, int left, int top) {
    auto* bar = new TSlideButtonBar(Form);
    bar->SetParent(Form);
    bar->Direction = direction;
    TBitmap strip;
    Strip(strip, count, segmentWidth, 24);
    bar->SetBitmap(strip);
    bar->SetButtonCount(count);
    bar->SetBounds(left, top, segmentWidth, 24);
    if (!Form->Visible()) Form->Show();
    Pump();
    return bar;
  }

  void Pump() { Application->ProcessMessages(); }
  // Moves the virtual clock in 1 ms steps, handling what falls due at each.
  void Elapse(int ms) {
    for (int i = 0; i < ms; ++i) {
      Headless->AdvanceTime(1);
      Pump();
    }
  }
  // Moves the clock until the control's next tick has run; false when none came within two
  // intervals (its timer rests).
  bool NextTick(const TSlideControl* control) {
    const unsigned long before = control->TimerThread()->TicksDelivered();
    for (int i = 0; i < 2 * control->Interval(); ++i) {
      Elapse(1);
      if (control->TimerThread()->TicksDelivered() != before) return true;
    }
    return false;
  }
  // Widths of the bar after each tick until its timer pauses (at most limit ticks).
  std::vector<int> WidthsUntilRest(TSlideButtonBar* bar, int limit = 20) {
    std::vector<int> widths;
    for (int i = 0; i < limit && bar->TimerRunning() && NextTick(bar); ++i) widths.push_back(bar->Width());
    return widths;
  }
  // Widths after each of n ticks.
  std::vector<int> WidthsOver(TSlideButtonBar* bar, int n) {
    std::vector<int> widths;
    for (int i = 0; i < n; ++i) {
      NextTick(bar);
      widths.push_back(bar->Width());
    }
    return widths;
  }

  // Pointer input at a point of a control, in its client coordinates.
  void MoveTo(const TControl* c, int x, int y) {
    Input(c, x, y, [&](TPoint p) { Headless->MouseMove(Form->WindowId(), p.X, p.Y); });
  }
  void Press(const TControl* c, int x, int y, TMouseButton b = mbLeft) {
    Input(c, x, y, [&](TPoint p) { Headless->MouseDown(Form->WindowId(), p.X, p.Y, b); });
  }
  void Release(const TControl* c, int x, int y, TMouseButton b = mbLeft) {
    Input(c, x, y, [&](TPoint p) { Headless->MouseUp(Form->WindowId(), p.X, p.Y, b); });
  }
  // The pointer onto an empty part of the form.
  void MoveAway() {
    Headless->MouseMove(Form->WindowId(), 590, 290);
    Pump();
  }

  // A pixel of a control as painted into the form.
  TColor PixelOf(const TControl* c, int x, int y) {
    const TPoint o = c->FormOrigin();
    return Form->Backing().Canvas().Pixels(o.X + x, o.Y + y);
  }

  // Opens a bar fully: the pointer onto its handle, ticks until it stops growing.
  void OpenFully(TSlideButtonBar* bar, int handleX) {
    MoveTo(bar, handleX, 5);
    for (int i = 0; i < 20 && bar->Width() < bar->Bitmap().Width(); ++i) NextTick(bar);
    ASSERT_EQ(bar->Width(), bar->Bitmap().Width());
  }

  THeadlessBackend* Headless = nullptr;
  TForm* Form = nullptr;
  std::vector<std::string> Errors;

 private:
  template <class F>
  void Input(const TControl* c, int x, int y, F send) {
    const TPoint o = c->FormOrigin();
    send(TPoint{o.X + x, o.Y + y});
    Pump();
  }
};
