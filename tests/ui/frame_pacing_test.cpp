// Presents follow the display's frame: input coming faster than a frame is presented once per
// frame, input coming slower is presented event by event, and nothing drawn is left unpresented
// once no input is waiting or the loop waits. On the virtual clock, with a 16 ms frame.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/PaintBox.h"
#include "tests/support/HeadlessUi.h"

namespace {

class FramePacingTest : public HeadlessUiTest {
 protected:
  static constexpr int Frame = 16;

  void SetUp() override {
    HeadlessUiTest::SetUp();
    Headless->FrameInterval = Frame;
    Form = new TForm(Application);
    Form->SetBounds(0, 0, 200, 100);
    Form->SetColor(clWhite);
    Box = new TPaintBox(Form);
    Box->SetParent(Form);
    Box->SetBounds(0, 0, 200, 100);
    // A pen: every move draws a dot where the pointer is, outside any paint event.
    Box->OnMouseMove = [this](TObject*, TShiftState, int x, int y) {
      Box->Canvas().Brush.Color = clRed;
      Box->Canvas().FillRect(Bounds(x, y, 2, 2));
    };
    Form->Show();
    Pump();
    Headless->AdvanceTime(Frame);
    Headless->Flushes = 0;
  }
  // Rounds of presents since the set-up.
  int Presents() const { return Headless->Flushes; }
  void Move(int x) { Headless->MouseMove(Form->WindowId(), x, 50); }
  bool Shown(int x) { return Headless->SurfaceColor(Form->WindowId(), x, 50) == clRed; }

  TForm* Form = nullptr;
  TPaintBox* Box = nullptr;
};

TEST_F(FramePacingTest, InputFasterThanAFrameIsPresentedOncePerFrameAndNothingIsLeftBehind) {
  // Ten moves within one frame, all queued before the loop takes the first.
  for (int i = 0; i < 10; ++i) Move(10 + 10 * i);
  Pump();
  // The first at once; the rest together once no more input waits.
  EXPECT_EQ(Presents(), 2);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(Shown(10 + 10 * i)) << "dot " << i;
}

TEST_F(FramePacingTest, AFramePassedPresentsEvenWhileInputKeepsComing) {
  Move(10);
  Move(20);
  Move(30);
  Application->HandleMessage();  // the first move: presented at once
  ASSERT_EQ(Presents(), 1);
  Application->HandleMessage();  // within the frame, with input waiting: held back
  EXPECT_EQ(Presents(), 1);
  EXPECT_FALSE(Shown(20));
  Headless->AdvanceTime(Frame);
  Application->HandleMessage();  // a frame on: presented with what was held back
  EXPECT_EQ(Presents(), 2);
  EXPECT_TRUE(Shown(20));
  EXPECT_TRUE(Shown(30));
}

TEST_F(FramePacingTest, InputSlowerThanAFrameIsPresentedEventByEvent) {
  for (int i = 0; i < 5; ++i) {
    Move(10 + 10 * i);
    Pump();
    EXPECT_EQ(Presents(), i + 1);
    EXPECT_TRUE(Shown(10 + 10 * i));
    Headless->AdvanceTime(Frame + 1);
  }
}

TEST_F(FramePacingTest, WithoutAFrameIntervalEveryEventIsPresented) {
  Headless->FrameInterval = 0;
  for (int i = 0; i < 4; ++i) Move(10 + 10 * i);
  Pump();
  EXPECT_EQ(Presents(), 4);
}

}  // namespace
