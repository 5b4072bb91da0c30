// The slide button bar's states around the animation: what a moving bar does with the mouse, a
// click snapping it shut, a held button holding it open, hints, the chain of bars, links that
// go away, and settings that would stall or spin the animation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BarFixture.h"

namespace {

using Widths = std::vector<int>;

}  // namespace

TEST_F(TBarTest, BarStillOpeningRaisesOnlyTheControlsOwnMouseEvents) {
  TSlideButtonBar* bar = MakeBar(8, 25, slbToRight, 300, 100);
  std::vector<std::string> events;
  bar->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("mouse down"); };
  bar->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("mouse up"); };
  bar->OnButtonDown = [&](TObject*, int, TMouseButton, TShiftState, int, int) { events.push_back("button down"); };
  bar->OnButtonMove = [&](TObject*, int, TShiftState, int, int) { events.push_back("button move"); };
  bar->OnButtonUp = [&](TObject*, int, TMouseButton, TShiftState, int, int) { events.push_back("button up"); };
  MoveTo(bar, 10, 5);
  NextTick(bar);  // 49 wide of 200
  Press(bar, 30, 5);
  Release(bar, 30, 5);
  EXPECT_EQ(events, (std::vector<std::string>{"mouse down", "mouse up"}));
  EXPECT_FALSE(bar->Tracking);
}

TEST_F(TBarTest, ClickWithCloseOnClickSnapsTheBarShutAtTheNextTick) {
  for (bool closeOnClick : {true, false}) {
    SCOPED_TRACE(closeOnClick);
    TSlideButtonBar* bar = MakeBar(8, 25, slbToLeft, 300, 100);
    bar->CloseOnClick = closeOnClick;
    OpenFully(bar, 10);
    int clicks = 0;
    bar->OnButtonClick = [&](TObject*, int) { ++clicks; };
    MoveTo(bar, 60, 12);
    Press(bar, 60, 12);
    Release(bar, 60, 12);
    EXPECT_EQ(clicks, 1);
    NextTick(bar);
    if (closeOnClick) {
      EXPECT_EQ(bar->Width(), 25);
      EXPECT_EQ(bar->Left() + bar->Width(), 325) << "closed about its right edge";
      EXPECT_FALSE(bar->TimerRunning());
    } else {
      EXPECT_EQ(bar->Width(), 200) << "the pointer is still over the open bar";
    }
    bar->Free();
  }
}

TEST_F(TBarTest, HeldButtonKeepsTheBarOpenUntilReleased) {
  TSlideButtonBar* bar = MakeBar(8, 25, slbToRight, 300, 100);
  bar->StepIn = 40;
  OpenFully(bar, 10);
  MoveTo(bar, 60, 12);
  Press(bar, 60, 12);
  MoveAway();  // still held: the bar has the mouse and its button stays down
  EXPECT_EQ(WidthsOver(bar, 3), (Widths{200, 200, 200}));
  Headless->MouseUp(Form->WindowId(), 590, 290);
  Pump();
  EXPECT_EQ(WidthsUntilRest(bar), (Widths{160, 120, 80, 40, 25}));
}

TEST_F(TBarTest, ReenteringAClosingBarReversesItAtTheNextTick) {
  TSlideButtonBar* bar = MakeBar(8, 25, slbToRight, 300, 100);
  bar->StepOut = 80;
  bar->StepIn = 40;
  OpenFully(bar, 10);
  MoveAway();
  EXPECT_EQ(WidthsOver(bar, 2), (Widths{160, 120}));
  MoveTo(bar, 10, 5);
  EXPECT_EQ(WidthsOver(bar, 2), (Widths{200, 200}));
}

TEST_F(TBarTest, MovingOverButtonsSwitchesTheHint) {
  struct TCase {
    TSlideBDirection Direction;
    int X;
    std::string Hint;
  };
  // clang-format off
  const TCase cases[] = {
      {slbToRight, 60, "two"},  {slbToRight, 10, "handle"}, {slbToRight, 110, "four"},
      {slbToRight, 160, "four"},  // no hint for button 6: the hint stays
      {slbToLeft, 10, "one"},   {slbToLeft, 190, "handle"},  // the handle of a left bar is 0
  };
  // clang-format on
  TStringList hints;
  for (const char* h : {"handle", "one", "two", "three", "four"}) hints.Add(h);
  for (TSlideBDirection direction : {slbToRight, slbToLeft}) {
    TSlideButtonBar* bar = MakeBar(8, 25, direction, 300, 100);
    bar->SetHints(hints);
    hints.Add("not the bar's");  // the bar holds a copy
    OpenFully(bar, 10);
    for (const TCase& c : cases)
      if (c.Direction == direction) {
        MoveTo(bar, c.X, 12);
        EXPECT_EQ(bar->Hint, c.Hint) << "at " << c.X;
      }
    EXPECT_EQ(bar->Hints().Count(), 5);
    hints.Delete(5);
    bar->Free();
  }
}

TEST_F(TBarTest, ChainShowsFirstToLastAndHidesLastFirst) {
  std::vector<TSlideButtonBar*> bars;
  for (int i = 0; i < 3; ++i) bars.push_back(MakeBar(4, 25, slbToRight, 20, 20 + 40 * i));
  bars[0]->SetMenuNext(bars[1]);
  bars[1]->SetMenuNext(bars[2]);
  std::vector<std::string> order;
  for (int i = 0; i < 3; ++i) {
    bars[i]->SetVisible(false);
    bars[i]->OnMouseLeave = nullptr;
  }
  // Visibility changes show in the order the bars were made visible or hidden.
  auto record = [&](const char* what) {
    for (int i = 0; i < 3; ++i)
      order.push_back(std::string(what) + std::to_string(i) + (bars[i]->Visible() ? "+" : "-"));
  };
  bars[0]->ShowChain();
  record("shown ");
  EXPECT_EQ(order, (std::vector<std::string>{"shown 0+", "shown 1+", "shown 2+"}));
  // While the chain hides, each bar still shows when the ones after it have gone.
  std::vector<std::string> seen;
  Application->Post([&] {
    for (int i = 0; i < 3; ++i) seen.push_back(std::to_string(i) + (bars[i]->Visible() ? "+" : "-"));
  });
  bars[0]->HideChain();
  EXPECT_EQ(seen, (std::vector<std::string>{"0+", "1+", "2+"})) << "messages run before the last bar goes";
  for (TSlideButtonBar* b : bars) EXPECT_FALSE(b->Visible());
}

TEST_F(TBarTest, BarDestroyedWhileTheChainHidesIsSkippedSafely) {
  TSlideButtonBar* first = MakeBar(4, 25, slbToRight, 20, 20);
  TSlideButtonBar* second = MakeBar(4, 25, slbToRight, 20, 60);
  TSlideButtonBar* third = MakeBar(4, 25, slbToRight, 20, 100);
  first->SetMenuNext(second);
  second->SetMenuNext(third);
  // Pending work that frees the middle bar runs while the last one is being hidden.
  Application->Post([&] { second->Free(); });
  first->HideChain();
  EXPECT_EQ(first->MenuNext(), nullptr) << "the link to the freed bar was cleared";
  EXPECT_FALSE(first->Visible());
  EXPECT_FALSE(third->Visible());
}

TEST_F(TBarTest, LinksToComponentsThatGoAreCleared) {
  // Links across owners too: the next bar belongs to another form.
  TForm* other = new TForm(Application);
  auto* next = new TSlideButtonBar(other);
  auto* prior = new TSlideButtonBar(Form);
  TSlideButtonBar* bar = MakeBar(4, 25, slbToRight, 20, 20);
  bar->SetMenuNext(next);
  bar->SetMenuPrior(prior);
  other->Free();
  prior->Free();
  EXPECT_EQ(bar->MenuNext(), nullptr);
  EXPECT_EQ(bar->MenuPrior(), nullptr);
}

// Settings that would make the animation stall, go backwards or divide by zero.
TEST_F(TBarTest, DegenerateSettingsNeitherStallNorSpin) {
  struct TCase {
    const char* Name;
    int StepOut;
    int StepIn;
    Widths Opening;  // two ticks with the pointer on the bar
    Widths Closing;  // after the pointer left, until rest
  };
  const TCase cases[] = {
      {"ordinary", 80, 40, {105, 185}, {145, 105, 65, 25}},
      {"zero steps move the whole way", 0, 0, {200, 200}, {25}},
      {"negative steps move the whole way", -30, -5, {200, 200}, {25}},
      {"steps wider than the bar", 1000, 1000, {200, 200}, {25}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSlideButtonBar* bar = MakeBar(8, 25, slbToLeft, 300, 100);
    bar->StepOut = c.StepOut;
    bar->StepIn = c.StepIn;
    MoveTo(bar, 10, 5);
    EXPECT_EQ(WidthsOver(bar, 2), c.Opening);
    MoveAway();
    EXPECT_EQ(WidthsUntilRest(bar), c.Closing);
    EXPECT_EQ(bar->Left() + bar->Width(), 325);
    bar->Free();
  }
}

TEST_F(TBarTest, ButtonCountOutsideItsRangeIsIgnoredAndSizesFollowThePicture) {
  TSlideButtonBar* bar = MakeBar(8, 25, slbToRight, 300, 100);
  for (int bad : {0, -1, 256, 1000}) {
    bar->SetButtonCount(bad);
    EXPECT_EQ(bar->ButtonCount(), 8) << bad;
  }
  bar->SetButtonCount(255);
  EXPECT_EQ(bar->ButtonCount(), 255);
  EXPECT_EQ(bar->ButtonWidth, 0) << "200 / 255, remainder dropped";
  // A picture narrower than its segment count has no buttons: the bar never opens, never divides
  // by zero, and its timer comes to rest.
  EXPECT_EQ(bar->ButtonAt(50, 5), -1);
  MoveTo(bar, 10, 5);
  Elapse(3 * Tick);
  EXPECT_EQ(bar->Width(), 25);
  EXPECT_FALSE(bar->TimerRunning());
  Press(bar, 10, 5);
  Release(bar, 10, 5);
  bar->SetButtonCount(4);
  EXPECT_EQ(bar->ButtonWidth, 50);
  EXPECT_EQ(bar->ButtonHeight, 6);
  for (int bad : {0, -10, 1001}) {
    bar->SetInterval(bad);
    EXPECT_EQ(bar->Interval(), 50) << bad;
  }
}

TEST_F(TBarTest, InactiveBarStaysPutAndRestsUntilMadeActive) {
  TSlideButtonBar* bar = MakeBar(8, 25, slbToRight, 300, 100);
  bar->StepOut = 80;
  bar->SetActive(false);
  MoveTo(bar, 10, 5);
  EXPECT_EQ(WidthsOver(bar, 2), (Widths{25, 25}));
  EXPECT_FALSE(bar->TimerRunning()) << "no wake-ups while nothing can move";
  bar->SetActive(true);
  EXPECT_EQ(WidthsOver(bar, 2), (Widths{105, 185})) << "the pointer is still over it";
}

TEST_F(TBarTest, EmptyPictureFramesTheBarAndNeverOpens) {
  Form->SetColor(clNavy);
  auto* bar = new TSlideButtonBar(Form);
  bar->SetParent(Form);
  bar->SetBounds(100, 100, 40, 24);
  Form->Show();
  Pump();
  MoveTo(bar, 10, 5);
  Elapse(3 * Tick);
  EXPECT_EQ(bar->Width(), 40);
  Press(bar, 10, 5);
  Release(bar, 10, 5);
  // An outline in the canvas brush; inside, what lies beneath shows.
  EXPECT_EQ(PixelOf(bar, 0, 0), clWhite);
  EXPECT_EQ(PixelOf(bar, 39, 23), clWhite);
  EXPECT_EQ(PixelOf(bar, 10, 10), clNavy);
  EXPECT_FALSE(bar->TimerRunning());
}
