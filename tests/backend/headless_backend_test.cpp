// The headless window system: what tests read back must be exactly what was presented, hot keys
// are exclusive, and the virtual clock and wake-ups behave as the loop expects.
#include <gtest/gtest.h>

#include <thread>

#include "platform/backend/HeadlessBackend.h"
#include "platform/graphics/Canvas.h"

namespace {

TEST(HeadlessBackend, PresentCopiesOnlyTheRectangle) {
  THeadlessBackend b(640, 480);
  TWindowId w = b.CreateWindow({.Title = "t", .Bounds = Bounds(10, 20, 8, 6)});
  TBitmap backing(8, 6);
  backing.Canvas().Brush.Color = clRed;
  backing.Canvas().FillRect({0, 0, 8, 6});
  b.Present(w, backing, {2, 1, 4, 3});
  b.Present(w, backing, {6, 4, 20, 20});  // clipped to the window
  EXPECT_EQ(b.SurfaceColor(w, 2, 1), clRed);
  EXPECT_EQ(b.SurfaceColor(w, 3, 2), clRed);
  EXPECT_EQ(b.SurfaceColor(w, 4, 2), clNone);
  EXPECT_EQ(b.SurfaceColor(w, 1, 1), clNone);
  EXPECT_EQ(b.SurfaceColor(w, 7, 5), clRed);
  EXPECT_EQ(b.Window(w)->Presented, (std::vector<TRect>{Rect(2, 1, 4, 3), Rect(6, 4, 8, 6)}));
}

TEST(HeadlessBackend, MaximisedWindowCoversTheScreen) {
  THeadlessBackend b(1024, 768);
  TWindowId w = b.CreateWindow({.Title = "", .Bounds = Bounds(5, 5, 100, 100), .Borderless = true, .Maximized = true});
  EXPECT_EQ(b.WindowBounds(w), Rect(0, 0, 1024, 768));
}

TEST(HeadlessBackend, HotKeysAreExclusiveAndReportedById) {
  THeadlessBackend b;
  EXPECT_TRUE(b.RegisterHotKey(7, MOD_ALT, VK_END));
  EXPECT_FALSE(b.RegisterHotKey(8, MOD_ALT, VK_END));  // held already
  EXPECT_TRUE(b.RegisterHotKey(9, MOD_ALT | MOD_CONTROL, VK_END));
  EXPECT_FALSE(b.PressHotKey(VK_HOME, MOD_ALT));
  EXPECT_TRUE(b.PressHotKey(VK_END, MOD_ALT));
  TBackendEvent e;
  ASSERT_TRUE(b.WaitEvent(e, 0));
  EXPECT_EQ(e.Kind, beHotKey);
  EXPECT_EQ(e.HotKeyId, 7);
  b.UnregisterHotKey(7);
  EXPECT_FALSE(b.PressHotKey(VK_END, MOD_ALT));
}

TEST(HeadlessBackend, MouseEventsCarryHeldButtonsAndModifiers) {
  THeadlessBackend b;
  TWindowId w = b.CreateWindow({.Title = "", .Bounds = Bounds(100, 50, 200, 200)});
  b.HoldModifiers(ssShift);
  b.MouseDown(w, 3, 4, mbRight);
  b.MouseMove(w, 5, 6);
  b.MouseUp(w, 5, 6, mbRight);
  TBackendEvent e;
  TShiftState seen[3];
  for (auto& s : seen) {
    ASSERT_TRUE(b.WaitEvent(e, 0));
    s = e.Shift;
  }
  EXPECT_EQ(seen[0], ssRight | ssShift);
  EXPECT_EQ(seen[1], ssRight | ssShift);
  EXPECT_EQ(seen[2], ssShift);
  EXPECT_EQ(b.CursorPos(), (TPoint{105, 56}));
}

TEST(HeadlessBackend, IdleWaitAdvancesTheVirtualClockAndWakeEndsAWait) {
  THeadlessBackend b;
  TBackendEvent e;
  EXPECT_FALSE(b.WaitEvent(e, 40));
  EXPECT_EQ(b.NowMs(), 40u);
  std::thread waker([&] { b.Wake(); });
  EXPECT_FALSE(b.WaitEvent(e, -1));  // returns on the wake, with no event
  waker.join();
  EXPECT_EQ(b.NowMs(), 40u);
}

}  // namespace
