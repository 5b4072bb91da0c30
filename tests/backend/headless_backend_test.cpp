// The headless window system: what tests read back must be exactly what was presented, hot keys
// are exclusive, and the virtual clock and wake-ups behave as the loop expects. On a scaled
// (high-density) screen the program sees logical pixels and the screen shows their blocks.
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
  // The right and bottom edges are exclusive: (3, 2) is the last pixel copied, and (4, 2) still
  // reads clNone, as does anything never presented.
  b.Present(w, backing, {2, 1, 4, 3});
  b.Present(w, backing, {6, 4, 20, 20});  // clipped to the window
  EXPECT_EQ(b.SurfaceColor(w, 2, 1), clRed);
  EXPECT_EQ(b.SurfaceColor(w, 3, 2), clRed);
  EXPECT_EQ(b.SurfaceColor(w, 4, 2), clNone);
  EXPECT_EQ(b.SurfaceColor(w, 1, 1), clNone);
  EXPECT_EQ(b.SurfaceColor(w, 7, 5), clRed);
  // The list keeps the rectangles in call order and as clipped, so the second one ends at 8, 6,
  // the window's size.
  EXPECT_EQ(b.Window(w)->Presented, (std::vector<TRect>{Rect(2, 1, 4, 3), Rect(6, 4, 8, 6)}));
}

TEST(HeadlessBackend, MaximisedWindowCoversTheScreen) {
  THeadlessBackend b(1024, 768);
  TWindowId w = b.CreateWindow({.Title = "", .Bounds = Bounds(5, 5, 100, 100), .Borderless = true, .FullScreen = true});
  // FullScreen overrides the requested bounds, position as well as size.
  EXPECT_EQ(b.WindowBounds(w), Rect(0, 0, 1024, 768));
}

TEST(HeadlessBackend, HotKeysAreExclusiveAndReportedById) {
  THeadlessBackend b;
  // A hot key is the pair of key and exact modifiers, so End with Alt and End with Alt and Control
  // can be held side by side.
  EXPECT_TRUE(b.RegisterHotKey(7, MOD_ALT, VK_END));
  EXPECT_FALSE(b.RegisterHotKey(8, MOD_ALT, VK_END));  // held already
  EXPECT_TRUE(b.RegisterHotKey(9, MOD_ALT | MOD_CONTROL, VK_END));
  EXPECT_FALSE(b.PressHotKey(VK_HOME, MOD_ALT));
  EXPECT_TRUE(b.PressHotKey(VK_END, MOD_ALT));
  TBackendEvent e;
  // The failed press of Home must have queued nothing, since the first event out has to be id 7's.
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
  // The state is the one after the event: the press already includes the right button, while the
  // release no longer does. Shift stays until the held modifiers are changed.
  EXPECT_EQ(seen[0], ssRight | ssShift);
  EXPECT_EQ(seen[1], ssRight | ssShift);
  EXPECT_EQ(seen[2], ssShift);
  // Mouse calls take window positions, but CursorPos is on the screen: 100 + 5, 50 + 6.
  EXPECT_EQ(b.CursorPos(), (TPoint{105, 56}));
}

TEST(HeadlessBackend, IdleWaitAdvancesTheVirtualClockAndWakeEndsAWait) {
  THeadlessBackend b;
  TBackendEvent e;
  EXPECT_FALSE(b.WaitEvent(e, 40));
  // No real time need pass: an empty wait moves the clock by its whole timeout.
  EXPECT_EQ(b.NowMs(), 40u);
  // The thread may call Wake before the wait below begins, so a wake must be remembered; otherwise
  // the endless wait could hang.
  std::thread waker([&] { b.Wake(); });
  EXPECT_FALSE(b.WaitEvent(e, -1));  // returns on the wake, with no event
  waker.join();
  EXPECT_EQ(b.NowMs(), 40u);
}

// The parameter is the scale, and the fixture itself holds no state.
class ScaledHeadlessBackend : public testing::TestWithParam<int> {};

TEST_P(ScaledHeadlessBackend, ProgramSeesTheLogicalScreenAndWindows) {
  const int s = GetParam();
  // At scale 3 this is 3073 x 2306 physical pixels, which must still count as 1024 x 768.
  THeadlessBackend b(1024 * s + 1, 768 * s + (s - 1), s);  // an odd remainder belongs to no pixel
  EXPECT_EQ(b.ScreenRect(), Rect(0, 0, 1024, 768));
  TWindowId full = b.CreateWindow({.Title = "", .Bounds = {}, .Borderless = true, .FullScreen = true});
  EXPECT_EQ(b.WindowBounds(full), Rect(0, 0, 1024, 768));
  // Window() exposes the physical size, whereas WindowBounds gives the logical one.
  EXPECT_EQ(b.Window(full)->Width, 1024 * s);
  TWindowId w = b.CreateWindow({.Title = "", .Bounds = Bounds(100, 50, 40, 30)});
  EXPECT_EQ(b.WindowBounds(w), Bounds(100, 50, 40, 30));
  EXPECT_EQ(b.Window(w)->Height, 30 * s);
  // A window manager makes the window an odd physical size: the program gets the whole logical
  // pixels inside it.
  b.ResizeWindow(w, 61 * s + s - 1, 20 * s);
  TBackendEvent e;
  ASSERT_TRUE(b.WaitEvent(e, 0));
  EXPECT_EQ(e.Kind, beResize);
  // At scale 3 the new width is 185 physical pixels: 61 whole blocks and 2 pixels left over, which
  // are dropped.
  EXPECT_EQ(e.Width, 61);
  EXPECT_EQ(e.Height, 20);
  EXPECT_EQ(b.WindowBounds(w), Bounds(100, 50, 61, 20));
}

TEST_P(ScaledHeadlessBackend, PresentWritesExactlyTheScaledBlock) {
  const int s = GetParam();
  THeadlessBackend b(640 * s, 480 * s, s);
  TWindowId w = b.CreateWindow({.Title = "", .Bounds = Bounds(10, 20, 12, 8)});
  TBitmap backing(12, 8);
  // Each backing pixel gets its own colour, with components up to 220 and 210 that fit a byte, so
  // a block taken from the wrong pixel shows.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x) backing.ScanLine(y)[x] = PixelFromColor(RGB(x * 20, y * 30, 7));
  b.Present(w, backing, Rect(3, 2, 8, 5));
  b.Present(w, backing, Rect(10, 6, 30, 30));  // clipped to the window
  for (int py = 0; py < 8 * s; ++py)
    for (int px = 0; px < 12 * s; ++px) {
      // SurfaceColor is asked in physical pixels here, so every one is traced back to its logical
      // pixel: at scale 3, columns 9 to 23 show logical 3 to 7.
      const TPoint l{px / s, py / s};
      const bool shown = Rect(3, 2, 8, 5).Contains(l) || Rect(10, 6, 12, 8).Contains(l);
      ASSERT_EQ(b.SurfaceColor(w, px, py), shown ? RGB(l.X * 20, l.Y * 30, 7) : clNone) << px << "," << py;
    }
  // The recorded rectangles stay logical whatever the scale.
  EXPECT_EQ(b.Window(w)->Presented, (std::vector<TRect>{Rect(3, 2, 8, 5), Rect(10, 6, 12, 8)}));
}

TEST_P(ScaledHeadlessBackend, PointerPositionsAreDividedByTheScale) {
  const int s = GetParam();
  THeadlessBackend b(1024 * s, 768 * s, s);
  TWindowId w = b.CreateWindow({.Title = "", .Bounds = Bounds(100, 50, 200, 200)});
  struct TCase {
    TPoint Physical, Logical;
  };
  // The last two: a captured drag gone left of and above the window stays outside it.
  const TCase cases[] = {{{0, 0}, {0, 0}},
                         {{s - 1, s - 1}, {0, 0}},
                         {{s, 2 * s + s - 1}, {1, 2}},
                         {{199 * s + s - 1, 150 * s}, {199, 150}},
                         {{-1, 3 * s}, {-1, 3}},
                         {{5 * s, -s - 1}, {5, -2}}};
  // In the last row, -s - 1 is -3 at scale 2 and -4 at scale 3; both round down to -2. Rounding
  // toward zero would give -1, and would turn the -1 of the row before into 0, inside the window.
  for (const TCase& c : cases) {
    b.MouseMove(w, c.Physical.X, c.Physical.Y);
    TBackendEvent e;
    ASSERT_TRUE(b.WaitEvent(e, 0));
    EXPECT_EQ((TPoint{e.X, e.Y}), c.Logical) << c.Physical.X << "," << c.Physical.Y;
    // The window's origin is logical already, so it is added after the division, not scaled.
    EXPECT_EQ(b.CursorPos(), (TPoint{100 + c.Logical.X, 50 + c.Logical.Y}));
  }
  b.SetCursorPos(321, 123);
  EXPECT_EQ(b.CursorPos(), (TPoint{321, 123}));
}

// Scale 3 adds what 2 cannot show: remainders above 1 and blocks with a middle pixel.
INSTANTIATE_TEST_SUITE_P(Scales, ScaledHeadlessBackend, testing::Values(2, 3));

}  // namespace
