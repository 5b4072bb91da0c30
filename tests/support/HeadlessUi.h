#pragma once
// A fixture for tests that drive real forms: the application on a headless window system (a
// 800 x 600 screen), errors from handlers collected instead of shown, and everything torn down
// after each test.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

inline void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.Left << "," << r.Top << ")-(" << r.Right << "," << r.Bottom << ")";
}
inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << "," << p.Y << ")"; }

class HeadlessUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<THeadlessBackend>(800, 600);
    Headless = backend.get();
    Application->Initialize(std::move(backend));
    Application->OnException = [this](TObject*, const std::exception& e) { Errors.push_back(e.what()); };
  }
  void TearDown() override {
    Application->Shutdown();
    EXPECT_TRUE(Errors.empty()) << Errors.front();
  }

  // Lets the loop handle everything injected so far.
  void Pump() { Application->ProcessMessages(); }
  // Moves the virtual clock in steps of 1 ms, handling what falls due at each step.
  void Elapse(unsigned ms) {
    for (unsigned i = 0; i < ms; ++i) {
      Headless->AdvanceTime(1);
      Application->ProcessMessages();
    }
  }
  // Press and release at form point (x, y), with a move there first.
  void ClickAt(TForm* form, int x, int y, TMouseButton button = mbLeft) {
    Headless->MouseMove(form->WindowId(), x, y);
    Headless->MouseDown(form->WindowId(), x, y, button);
    Headless->MouseUp(form->WindowId(), x, y, button);
    Pump();
  }

  THeadlessBackend* Headless = nullptr;
  std::vector<std::string> Errors;
};
