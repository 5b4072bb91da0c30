// Presenting straight to an X11 window, through shared memory and through the connection, and
// from a backing kept in the server's shared memory: what the server shows must be exactly the
// presented rectangles of the backing, also after the staging ring has gone round many times,
// after the window changed size and after the backing was freed right after its present; at
// scale 2 and 3 each pixel exactly as its block. Needs an X display (run under Xvfb); skipped without one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/X11Present.h"
#include "platform/backend/X11SharedPixels.h"
#include "platform/graphics/Bitmap.h"

// After gtest: Xlib's macros (Bool, Status...) would rewrite its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr unsigned long kBackground = 0x123456;

struct TDisplayCloser {
  void operator()(Display* d) const { XCloseDisplay(d); }
};

struct TPresentCase {
  bool SharedMemory;
  int Scale;
  bool BackingInStore = false;  // the backing kept in shared memory the server has attached
};

class X11PresentTest : public testing::TestWithParam<TPresentCase> {
 protected:
  void SetUp() override {
    FDisplay.reset(XOpenDisplay(nullptr));
    if (!FDisplay) GTEST_SKIP() << "no X display";
    Display* d = FDisplay.get();
    FWindow = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, kW, kH, 0, 0, kBackground);
    XSelectInput(d, FWindow, StructureNotifyMask);
    XMapWindow(d, FWindow);
    XEvent e;
    do XWindowEvent(d, FWindow, StructureNotifyMask, &e);
    while (e.type != MapNotify);
    if (GetParam().BackingInStore) {
      FStore = TX11SharedPixels::Create(d);
      if (!FStore) GTEST_SKIP() << "the server cannot read this process's shared memory";
    }
    FPresenter = TX11Presenter::Create(d, FWindow, GetParam().SharedMemory, GetParam().Scale, FStore.get());
    if (!FPresenter) GTEST_SKIP() << "the display's visual does not hold 0xRRGGBB pixels";
  }
  void TearDown() override {
    FPresenter.reset();
    if (FStore) {
      EXPECT_EQ(FStore->SegmentCount(), 0u);
    }
    FStore.reset();
    if (FDisplay) XDestroyWindow(FDisplay.get(), FWindow);
  }

  // What the server shows at (x, y) of the window, as 0xRRGGBB.
  std::vector<unsigned long> Shown() {
    XSync(FDisplay.get(), False);
    XImage* image = XGetImage(FDisplay.get(), FWindow, 0, 0, kW, kH, AllPlanes, ZPixmap);
    std::vector<unsigned long> pixels;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
  }

  // A backing kept where the case says.
  std::unique_ptr<TBitmap> Backing(int width, int height) {
    auto b = std::make_unique<TBitmap>();
    b->KeepPixelsIn(FStore.get());
    b->SetSize(width, height);
    return b;
  }

  static void Pattern(TBitmap& b, TPixel salt) {
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) b.ScanLine(y)[x] = 0xFF000000u | ((x * 7 + y * 131 + salt) & 0xFFFFFF);
  }

  static constexpr int kW = 160, kH = 120;
  std::unique_ptr<Display, TDisplayCloser> FDisplay;
  Window FWindow = 0;
  std::unique_ptr<TX11SharedPixels> FStore;
  std::unique_ptr<TX11Presenter> FPresenter;
};

TEST_P(X11PresentTest, UsesTheAskedTransport) {
  EXPECT_EQ(FPresenter->Transport(),
            GetParam().SharedMemory ? TX11Presenter::xtSharedMemory : TX11Presenter::xtConnection);
  const TPresentCase c = GetParam();
  EXPECT_EQ(FPresenter->PresentsInPlace(*Backing(kW, kH)), c.SharedMemory && c.BackingInStore && c.Scale == 1);
  EXPECT_FALSE(FPresenter->PresentsInPlace(TBitmap(kW, kH)));
}

TEST_P(X11PresentTest, ShowsExactlyThePresentedRectangles) {
  auto kept = Backing(kW, kH);
  TBitmap& backing = *kept;
  Pattern(backing, 0x10203);
  const std::vector<TRect> rects = {Bounds(0, 0, 1, 1), Bounds(10, 5, 32, 32), Bounds(150, 100, 10, 20),
                                    Bounds(40, 60, 100, 3), Bounds(70, 0, 1, 120)};
  for (const TRect& r : rects) FPresenter->Present(backing, r);
  std::vector<unsigned long> shown = Shown();
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      bool inside = false;
      for (const TRect& r : rects) inside = inside || r.Contains({x, y});
      unsigned long expected = inside ? backing.ScanLine(y)[x] & 0xFFFFFF : kBackground;
      ASSERT_EQ(shown[y * kW + x], expected) << "at " << x << ", " << y;
    }
}

// Thousands of small presents of a changing backing go round the staging ring many times; each
// must show the backing as it was when presented, so the last colour of every cell wins.
TEST_P(X11PresentTest, ManyPresentsRoundTheRingShowTheLatestPixels) {
  auto kept = Backing(kW, kH);
  TBitmap& backing = *kept;
  const int cell = 8, columns = kW / cell, rows = kH / cell;
  auto colour = [](int i) { return 0xFF000000u | static_cast<TPixel>((i * 2654435761u) & 0xFFFFFF); };
  const int presents = 3000;
  for (int i = 0; i < presents; ++i) {
    int c = (i * 7) % (columns * rows);
    TRect r = Bounds((c % columns) * cell, (c / columns) * cell, cell, cell);
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) backing.ScanLine(y)[x] = colour(i);
    FPresenter->Present(backing, r);
  }
  std::vector<unsigned long> shown = Shown();
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) ASSERT_EQ(shown[y * kW + x], backing.ScanLine(y)[x] & 0xFFFFFF) << x << ", " << y;
}

TEST_P(X11PresentTest, FollowsTheBackingWhenTheWindowChangesSize) {
  auto smaller = Backing(kW / 2, kH / 2), bigger = Backing(kW, kH);
  Pattern(*smaller, 5);
  Pattern(*bigger, 99);
  FPresenter->Present(*smaller, Bounds(0, 0, kW / 2, kH / 2));
  FPresenter->Present(*bigger, Bounds(0, 0, kW, kH));
  std::vector<unsigned long> shown = Shown();
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) ASSERT_EQ(shown[y * kW + x], bigger->ScanLine(y)[x] & 0xFFFFFF) << x << ", " << y;
}

// A window resized (or closed) frees its backing at once, with presents of it still queued: the
// server must still show what they presented.
TEST_P(X11PresentTest, ShowsABackingFreedRightAfterItsPresents) {
  auto backing = Backing(kW, kH);
  Pattern(*backing, 0x4321);
  for (int y = 0; y < kH; y += 10) FPresenter->Present(*backing, Bounds(0, y, kW, 10));
  TBitmap expected;
  expected.Assign(*backing);
  backing.reset();
  auto other = Backing(kW, kH);  // may take the same memory back at once
  Pattern(*other, 0x777);
  std::vector<unsigned long> shown = Shown();
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) ASSERT_EQ(shown[y * kW + x], expected.ScanLine(y)[x] & 0xFFFFFF) << x << ", " << y;
}

// Scaled on a backing of the window's size divided by the scale: each backing pixel is a block.
class X11ScaledPresentTest : public X11PresentTest {
 protected:
  int S() const { return GetParam().Scale; }
  // The backing pixel a window pixel shows, or kBackground outside every presented rectangle.
  unsigned long Expected(const TBitmap& backing, const std::vector<TRect>& rects, int x, int y) const {
    const TPoint l{x / S(), y / S()};
    for (const TRect& r : rects)
      if (r.Contains(l)) return backing.ScanLine(l.Y)[l.X] & 0xFFFFFF;
    return kBackground;
  }
};

TEST_P(X11ScaledPresentTest, ShowsEachPresentedPixelAsItsBlock) {
  auto kept = Backing(kW / S(), kH / S());
  TBitmap& backing = *kept;
  Pattern(backing, 0x30201);
  const std::vector<TRect> rects = {Bounds(0, 0, 1, 1), Bounds(5, 3, 9, 7), Bounds(kW / S() - 3, kH / S() - 2, 3, 2),
                                    Bounds(20, 30, 13, 1)};
  for (const TRect& r : rects) FPresenter->Present(backing, r);
  std::vector<unsigned long> shown = Shown();
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      ASSERT_EQ(shown[y * kW + x], Expected(backing, rects, x, y)) << "at " << x << ", " << y;
}

TEST_P(X11ScaledPresentTest, ManyScaledPresentsRoundTheRingShowTheLatestPixels) {
  auto kept = Backing(kW / S(), kH / S());
  TBitmap& backing = *kept;
  const int cell = 5, columns = backing.Width() / cell, rows = backing.Height() / cell;
  std::vector<TRect> all;
  for (int i = 0; i < 2000; ++i) {
    int c = (i * 7) % (columns * rows);
    TRect r = Bounds((c % columns) * cell, (c / columns) * cell, cell, cell);
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) backing.ScanLine(y)[x] = 0xFF000000u | ((i * 2654435761u) & 0xFFFFFF);
    FPresenter->Present(backing, r);
    all.push_back(r);
  }
  std::vector<unsigned long> shown = Shown();
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) ASSERT_EQ(shown[y * kW + x], Expected(backing, all, x, y)) << x << ", " << y;
}

// A window that is not a whole number of blocks: the strip beyond the last blocks is black.
TEST_P(X11ScaledPresentTest, FillsTheStripNoBlockCoversWithBlack) {
  auto kept = Backing((kW - 1) / S(), (kH - 1) / S());
  TBitmap& backing = *kept;
  Pattern(backing, 77);
  const TRect all = Bounds(0, 0, backing.Width(), backing.Height());
  FPresenter->Present(backing, all);
  FPresenter->FillBeyond(backing, kW, kH);
  std::vector<unsigned long> shown = Shown();
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const bool covered = x < backing.Width() * S() && y < backing.Height() * S();
      ASSERT_EQ(shown[y * kW + x], covered ? Expected(backing, {all}, x, y) : 0ul) << x << ", " << y;
    }
}

std::string CaseName(const testing::TestParamInfo<TPresentCase>& p) {
  return std::string(p.param.SharedMemory ? "SharedMemory" : "Connection") +
         (p.param.Scale > 1 ? "Scale" + std::to_string(p.param.Scale) : "") +
         (p.param.BackingInStore ? "BackingInStore" : "");
}

// A backing in the store is read in place by a shared-memory presenter at scale 1; through the
// connection or scaled it goes the ordinary way.
INSTANTIATE_TEST_SUITE_P(Transports, X11PresentTest,
                         testing::Values(TPresentCase{true, 1}, TPresentCase{false, 1}, TPresentCase{true, 1, true},
                                         TPresentCase{false, 1, true}),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Scaled, X11ScaledPresentTest,
                         testing::Values(TPresentCase{true, 2}, TPresentCase{false, 2}, TPresentCase{true, 3},
                                         TPresentCase{false, 3}, TPresentCase{true, 2, true}),
                         CaseName);

}  // namespace
