// The sliding controls' common base: the bevel colours derived from the face colour, the look
// setters and Custom, and the timer's ticks stepped on the virtual clock.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "controls/sliding/BevelColors.h"
#include "tests/sliding/SlidingFixture.h"

namespace {

// A slide control that counts its ticks and paints; what a tick does is up to the test.
class TProbeSlide : public TSlideControl {
 public:
  explicit TProbeSlide(TComponent* AOwner) : TSlideControl(AOwner) {}
  void SlideTick(TObject* Sender) override {
    ++TickCount;
    LastSender = Sender;
    if (OnProbeTick) OnProbeTick();
  }
  void Paint() override {
    ++Paints;
    Canvas().Brush.Color = Color();
    Canvas().FillRect(ClientRect());
  }
  int TickCount = 0;
  int Paints = 0;
  TObject* LastSender = nullptr;
  std::function<void()> OnProbeTick;
};

class SlideControlTest : public SlidingTest {
 protected:
  TProbeSlide* MakeProbe() {
    auto* c = new TProbeSlide(Form);
    c->SetParent(Form);
    c->SetBounds(10, 10, 40, 30);
    return c;
  }
};

struct BevelRow {
  TColor Face, Highlight, Shadow, Disabled;
};

TEST(BevelColorsTable, EveryRowAndTheFallback) {
  const BevelRow rows[] = {
      {clBtnFace, clBtnHighlight, clBtnShadow, clBtnShadow},
      {clBlack, clWhite, clWhite, clGray},
      {clMaroon, clRed, clBlack, clGray},
      {clGreen, clLime, clBlack, clGray},
      {clOlive, clYellow, clBlack, clGray},
      {clNavy, clBlue, clBlack, clGray},
      {clPurple, clFuchsia, clBlack, clGray},
      {clTeal, clAqua, clNavy, clSilver},
      {clGray, clSilver, clBlack, clSilver},
      {clSilver, clWhite, clBlack, clGray},
      {clRed, clWhite, clMaroon, clSilver},
      {clLime, clWhite, clGreen, clSilver},
      {clYellow, clWhite, clOlive, clSilver},
      {clBlue, clAqua, clNavy, clSilver},
      {clFuchsia, clWhite, clPurple, clSilver},
      {clAqua, clWhite, clTeal, clSilver},
      {clWhite, clBlack, clBlack, clSilver},
      // Not in the table: another system colour, a mix, a near miss of a plain colour, no colour.
      {clBtnShadow, clBlack, clWhite, clGray},
      {0x123456, clBlack, clWhite, clGray},
      {0xFEFFFF, clBlack, clWhite, clGray},
      {clNone, clBlack, clWhite, clGray},
  };
  for (const BevelRow& r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << "face " << r.Face);
    EXPECT_EQ(BevelColorsFor(r.Face), (TBevelColors{r.Highlight, r.Shadow, r.Disabled}));
  }
}

TEST_F(SlideControlTest, NewControlHasTheDefaultLookAndAPausedTimer) {
  TProbeSlide* c = MakeProbe();
  EXPECT_EQ(c->Interval(), 50);
  EXPECT_EQ(c->TimerThread()->TickInterval(), 50);
  EXPECT_EQ(c->BevelWidth(), 1);
  EXPECT_EQ(c->Color(), clBtnFace);
  EXPECT_FALSE(c->Custom());
  EXPECT_FALSE(c->ImageValid());
  // A control left at its default colour looks like one given clBtnFace explicitly.
  EXPECT_EQ((TBevelColors{c->HighlightColor(), c->ShadowColor(), c->DisabledColor()}), BevelColorsFor(clBtnFace));
  EXPECT_FALSE(c->TimerRunning());
  Show();
  Elapse(500);
  EXPECT_EQ(c->TickCount, 0);
}

// Each look change repaints at once (before the loop's next turn) unless Custom is set.
TEST_F(SlideControlTest, LookSettersRepaintAtOnceUnlessCustom) {
  struct Case {
    const char* What;
    std::function<void(TProbeSlide*)> Change;
  };
  // clang-format off
  const Case cases[] = {
      {"bevel width", [](TProbeSlide* c) { c->SetBevelWidth(c->BevelWidth() + 2); }},
      {"colour", [](TProbeSlide* c) { c->SetColor(c->Color() == clRed ? clLime : clRed); }},
      {"font", [](TProbeSlide* c) { TFont f = c->Font(); f.Height -= 3; c->SetFont(f); }},
      {"caption", [](TProbeSlide* c) { c->SetCaption(c->Caption() + "x"); }},
  };
  // clang-format on
  TProbeSlide* c = MakeProbe();
  Show();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.What);
    c->SetCustom(false);
    int before = c->Paints;
    k.Change(c);
    EXPECT_EQ(c->Paints, before + 1);
    EXPECT_FALSE(c->ImageValid());

    c->SetCustom(true);
    before = c->Paints;
    k.Change(c);
    Pump();
    EXPECT_EQ(c->Paints, before);
  }
}

TEST_F(SlideControlTest, UnchangedValuesAndCustomLeaveDerivedColoursAlone) {
  TProbeSlide* c = MakeProbe();
  Show();
  c->SetColor(clTeal);
  EXPECT_EQ(c->HighlightColor(), clAqua);
  EXPECT_EQ(c->ShadowColor(), clNavy);

  // With Custom the colour is stored, the derived colours stay those of teal.
  c->SetCustom(true);
  c->SetColor(clWhite);
  EXPECT_EQ(c->Color(), clWhite);
  EXPECT_EQ(c->HighlightColor(), clAqua);

  // Turning Custom off repaints but keeps the stale colours; the same colour again changes nothing.
  int before = c->Paints;
  c->SetCustom(false);
  EXPECT_EQ(c->Paints, before + 1);
  before = c->Paints;
  c->SetColor(clWhite);
  EXPECT_EQ(c->Paints, before);
  EXPECT_EQ(c->HighlightColor(), clAqua);
  EXPECT_EQ(c->DisabledColor(), clSilver);

  // A real change derives them again.
  c->SetColor(clMaroon);
  EXPECT_EQ((TBevelColors{c->HighlightColor(), c->ShadowColor(), c->DisabledColor()}),
            (TBevelColors{clRed, clBlack, clGray}));
}

TEST_F(SlideControlTest, OutOfRangeIntervalAndBevelWidthAreIgnored) {
  TProbeSlide* c = MakeProbe();
  for (int bad : {0, -1, 1001, -50}) c->SetInterval(bad);
  EXPECT_EQ(c->Interval(), 50);
  c->SetInterval(1);
  EXPECT_EQ(c->TimerThread()->TickInterval(), 1);
  c->SetInterval(1000);
  EXPECT_EQ(c->TimerThread()->TickInterval(), 1000);
  c->TimerThread()->SetTickInterval(0);
  c->TimerThread()->SetTickInterval(-7);
  EXPECT_EQ(c->TimerThread()->TickInterval(), 1000);
  c->SetBevelWidth(-3);
  EXPECT_EQ(c->BevelWidth(), 1);
  c->SetBevelWidth(0);
  EXPECT_EQ(c->BevelWidth(), 0);
}

TEST_F(SlideControlTest, ResumedTimerTicksOncePerIntervalOnTheVirtualClock) {
  TProbeSlide* c = MakeProbe();
  c->SetInterval(20);
  Show();
  c->ResumeTimer();
  EXPECT_TRUE(c->TimerRunning());
  Elapse(19);
  EXPECT_EQ(c->TickCount, 0);
  Elapse(2);  // due at 20 ms, delivered through the posted-work queue at the next turn
  EXPECT_EQ(c->TickCount, 1);
  EXPECT_EQ(c->LastSender, c->TimerThread());
  Ticks(c, 4);
  EXPECT_EQ(c->TickCount, 5);

  // A longer interval from now on.
  c->SetInterval(100);
  Elapse(99);
  EXPECT_EQ(c->TickCount, 5);
  Elapse(2);
  EXPECT_EQ(c->TickCount, 6);
}

TEST_F(SlideControlTest, TickThatPausesItsTimerIsTheLastUntilResumed) {
  TProbeSlide* c = MakeProbe();
  Show();
  c->OnProbeTick = [c] {
    if (c->TickCount == 3) c->PauseTimer();
  };
  c->ResumeTimer();
  Ticks(c, 10);
  EXPECT_EQ(c->TickCount, 3);
  EXPECT_FALSE(c->TimerRunning());
  c->ResumeTimer();
  Ticks(c, 2);
  EXPECT_EQ(c->TickCount, 5);
}

TEST_F(SlideControlTest, TickThatThrowsIsSwallowedAndTheNextComes) {
  TProbeSlide* c = MakeProbe();
  Show();
  c->OnProbeTick = [c] {
    if (c->TickCount % 2 == 1) throw std::runtime_error("tick failed");
  };
  c->ResumeTimer();
  Ticks(c, 4);
  EXPECT_EQ(c->TickCount, 4);
  EXPECT_TRUE(c->TimerRunning());
  EXPECT_TRUE(Errors.empty());  // not even the application's error report hears of it
}

// A tick already waiting in the loop's queue never reaches a control that paused or went away.
TEST_F(SlideControlTest, QueuedTickIsDroppedByPauseAndByDestruction) {
  TProbeSlide* c = MakeProbe();
  Show();
  c->ResumeTimer();
  Headless->AdvanceTime(50);
  Application->ProcessMessages();  // the timer falls due and posts its tick
  c->PauseTimer();
  Pump();
  EXPECT_EQ(c->TickCount, 0);

  c->ResumeTimer();
  Headless->AdvanceTime(50);
  Application->ProcessMessages();
  int ticksOfGoneControl = 0;
  c->OnProbeTick = [&] { ++ticksOfGoneControl; };
  c->Free();
  Pump();
  Elapse(200);
  EXPECT_EQ(ticksOfGoneControl, 0);
}

TEST_F(SlideControlTest, ManyControlsTickIndependently) {
  std::vector<TProbeSlide*> controls;
  for (int i = 0; i < 6; ++i) {
    controls.push_back(MakeProbe());
    controls.back()->SetInterval(10 * (i + 1));
  }
  Show();
  for (TProbeSlide* c : controls) c->ResumeTimer();
  Elapse(601);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(controls[i]->TickCount, 60 / (i + 1)) << "control " << i;
}

}  // namespace
