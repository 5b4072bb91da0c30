#pragma once
// Sliding controls on a headless form. Their timers pace on the backend's virtual clock, so a test
// steps the animation tick by tick with Ticks(); what the controls painted is read back from the
// form's backing bitmap and from the window's presented pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/sliding/SlideControl.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

class SlidingTest : public ::testing::Test {
 protected:
  static constexpr int ScreenWidth = 800;
  static constexpr int ScreenHeight = 600;

  void SetUp() override {
    auto backend = std::make_unique<THeadlessBackend>(ScreenWidth, ScreenHeight);
    Headless = backend.get();
    Application->Initialize(std::move(backend));
    Application->OnException = [this](TObject*, const std::exception& e) { Errors.push_back(e.what()); };
    Form = new TForm(Application);
    Form->BorderStyle = bsNone;
    Form->SetBounds(0, 0, ScreenWidth, ScreenHeight);
    Form->SetColor(clWhite);
    Form->AfterConstruction();
  }

  void TearDown() override {
    Application->Shutdown();
    Form = nullptr;
    EXPECT_TRUE(Errors.empty()) << Errors.front();
  }

  void Show() {
    if (!Form->Visible()) Form->Show();
    Pump();
  }
  void Pump() { Application->ProcessMessages(); }
  // Moves the virtual clock in 1 ms steps, handling what falls due at each step.
  void Elapse(unsigned ms) {
    for (unsigned i = 0; i < ms; ++i) {
      Headless->AdvanceTime(1);
      Application->ProcessMessages();
    }
  }
  // Lets n ticks of the control's timer come (fewer if it pauses meanwhile).
  void Ticks(const TSlideControl* control, int n) {
    for (int i = 0; i < n; ++i) {
      Elapse(static_cast<unsigned>(control->Interval()));
      Pump();
    }
  }

  // Mouse input in form coordinates, handled at once.
  void MoveTo(int x, int y) {
    Headless->MouseMove(Form->WindowId(), x, y);
    Pump();
  }
  void Press(int x, int y, TMouseButton b = mbLeft) {
    Headless->MouseDown(Form->WindowId(), x, y, b);
    Pump();
  }
  void Release(int x, int y, TMouseButton b = mbLeft) {
    Headless->MouseUp(Form->WindowId(), x, y, b);
    Pump();
  }

  TColor FormPixel(int x, int y) const { return Form->Backing().Canvas().Pixels(x, y); }
  TColor ScreenPixel(int x, int y) const { return Headless->SurfaceColor(Form->WindowId(), x, y); }

  THeadlessBackend* Headless = nullptr;
  TForm* Form = nullptr;
  std::vector<std::string> Errors;
};
