#pragma once
// A borderless form on the headless window system, placed away from the screen's corner so that
// anything measured from the screen instead of the form shows up, and helpers to read what the
// form's controls painted into its backing bitmap.
#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/HeadlessBackend.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

class TDecorTest : public ::testing::Test {
 protected:
  static constexpr int ScreenWidth = 700;
  static constexpr int ScreenHeight = 500;
  static constexpr TPoint FormPlace{37, 23};

  void SetUp() override {
    auto backend = std::make_unique<THeadlessBackend>(ScreenWidth, ScreenHeight);
    FBackend = backend.get();
    Application->Initialize(std::move(backend));
    Form = new TForm(Application);
    Form->BorderStyle = bsNone;
    Form->SetBounds(FormPlace.X, FormPlace.Y, 400, 300);
    Form->SetColor(clWhite);
    // The design is complete: controls made from here on are not being loaded.
    Form->AfterConstruction();
  }

  void TearDown() override {
    Application->Shutdown();
    Form = nullptr;
    FBackend = nullptr;
  }

  // Shows the form (once) and paints everything waiting.
  void Paint() {
    if (!Form->Visible()) Form->Show();
    Application->ProcessMessages();
  }

  // A pixel of the form's client area as painted, in form coordinates.
  TColor FormPixel(int x, int y) const { return Form->Backing().Canvas().Pixels(x, y); }
  // A pixel at a point of a control, as painted into its form.
  TColor PixelOf(const TControl* control, int x, int y) const {
    const TPoint o = control->FormOrigin();
    return FormPixel(o.X + x, o.Y + y);
  }

  THeadlessBackend& Backend() { return *FBackend; }

  TForm* Form = nullptr;

 private:
  THeadlessBackend* FBackend = nullptr;
};
