// The slide button bar: its widths tick by tick in both directions, the picture a partly open bar
// shows, the button events of mouse gestures, the hot frame, hints, the chain and bad settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BarFixture.h"

namespace {

using Widths = std::vector<int>;

// The 200-pixel bar of eight 25-pixel segments, opening 80 and closing 40 pixels per tick.
TSlideButtonBar* Configure(TSlideButtonBar* bar) {
  bar->StepOut = 80;
  bar->StepIn = 40;
  return bar;
}

struct TEventLog {
  std::vector<std::string> Lines;
  static const char* Name(TMouseButton b) { return b == mbLeft ? "L" : b == mbRight ? "R" : "M"; }
  void Attach(TSlideButtonBar* bar) {
    bar->OnButtonDown = [this](TObject*, int i, TMouseButton b, TShiftState, int, int) {
      Lines.push_back("down " + std::to_string(i) + " " + Name(b));
    };
    bar->OnButtonMove = [this](TObject*, int i, TShiftState, int, int) {
      Lines.push_back("move " + std::to_string(i));
    };
    bar->OnButtonUp = [this](TObject*, int i, TMouseButton b, TShiftState, int, int) {
      Lines.push_back("up " + std::to_string(i) + " " + Name(b));
    };
    bar->OnButtonClick = [this](TObject*, int i) { Lines.push_back("click " + std::to_string(i)); };
    bar->OnButtonChange = [this](TObject*) { Lines.push_back("change"); };
  }
};

}  // namespace

TEST_F(TBarTest, OpensAndClosesSegmentBySegmentInBothDirections) {
  for (TSlideBDirection direction : {slbToRight, slbToLeft}) {
    SCOPED_TRACE(direction == slbToRight ? "to the right" : "to the left");
    TSlideButtonBar* bar = Configure(MakeBar(8, 25, direction, 300, 100));
    ASSERT_EQ(bar->ButtonWidth, 25);
    MoveTo(bar, 10, 5);
    EXPECT_EQ(WidthsOver(bar, 4), (Widths{105, 185, 200, 200}));
    EXPECT_TRUE(bar->TimerRunning()) << "an open bar keeps ticking until it closes";
    MoveAway();
    EXPECT_EQ(WidthsUntilRest(bar), (Widths{160, 120, 80, 40, 25}));
    EXPECT_FALSE(bar->TimerRunning()) << "a closed bar rests";
    // The handle's end of the bar never moved.
    if (direction == slbToRight)
      EXPECT_EQ(bar->Left(), 300);
    else
      EXPECT_EQ(bar->Left() + bar->Width(), 325);
    bar->Free();
  }
}

TEST_F(TBarTest, LeftOpeningBarKeepsTheRightEdgeOfItsFirstTick) {
  TSlideButtonBar* bar = Configure(MakeBar(8, 25, slbToLeft, 300, 100));
  MoveTo(bar, 10, 5);
  std::vector<int> rights;
  for (int i = 0; i < 3; ++i) {
    NextTick(bar);
    rights.push_back(bar->Left() + bar->Width());
  }
  EXPECT_EQ(rights, (Widths{325, 325, 325}));
  // Moved by the program after its first tick, the bar still lands about its old right edge.
  MoveAway();
  NextTick(bar);  // 160 wide, right edge 325
  bar->SetLeft(bar->Left() + 60);
  WidthsUntilRest(bar);
  EXPECT_EQ(bar->Width(), 25);
  EXPECT_EQ(bar->Left(), 300) << "closed at the first right edge, not the moved one";
}

TEST_F(TBarTest, SlideOpenIsRaisedByEveryOpeningTickThatFindsTheBarClosed) {
  struct TCase {
    int Segments;
    int Raised;  // over five ticks with the pointer on the bar
  };
  for (TCase c : {TCase{8, 1}, TCase{1, 5}}) {
    SCOPED_TRACE(c.Segments);
    TSlideButtonBar* bar = Configure(MakeBar(c.Segments, 25, slbToRight, 300, 100));
    int raised = 0;
    bar->OnSlideOpen = [&](TObject* sender) {
      EXPECT_EQ(sender, bar);
      ++raised;
    };
    MoveTo(bar, 10, 5);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(NextTick(bar));
    EXPECT_EQ(raised, c.Raised);
    bar->Free();
  }
}

// What a partly open bar shows: the handle at its fixed end, the far end of the strip riding on
// the moving edge.
TEST_F(TBarTest, PartlyOpenBarShowsTheStripPulledFromBehindItsHandle) {
  struct TCase {
    TSlideBDirection Direction;
    int Column;   // client column of the 105-pixel bar
    int Segment;  // whose colour shows there
  };
  // clang-format off
  const TCase cases[] = {
      {slbToRight, 0, 0},  {slbToRight, 24, 0}, {slbToRight, 25, 4},   // picture column 120
      {slbToRight, 104, 7},                                             // picture column 199
      {slbToLeft, 0, 1},   {slbToLeft, 79, 4},  {slbToLeft, 80, 0}, {slbToLeft, 104, 0},
  };
  // clang-format on
  for (TSlideBDirection direction : {slbToRight, slbToLeft}) {
    TSlideButtonBar* bar = Configure(MakeBar(8, 25, direction, 300, 100));
    MoveTo(bar, 10, 5);
    NextTick(bar);
    ASSERT_EQ(bar->Width(), 105);
    Pump();
    for (const TCase& c : cases)
      if (c.Direction == direction) {
        SCOPED_TRACE(testing::Message() << (direction == slbToRight ? "right" : "left") << " column " << c.Column);
        EXPECT_EQ(PixelOf(bar, c.Column, 12), SegmentColor(c.Segment));
      }
    bar->Free();
  }
}

TEST_F(TBarTest, MouseGesturesRaiseTheButtonEvents) {
  enum TStep { Move, Down, Up, DownRight, UpRight };
  struct TAction {
    TStep Step;
    int X;
  };
  struct TCase {
    const char* Name;
    TSlideBDirection Direction;
    std::vector<TAction> Actions;
    std::vector<std::string> Events;
    int FramedLeft;  // client column where a frame is left, -1 for none
    bool Pressed;
  };
  // clang-format off
  const TCase cases[] = {
      {"click on a button", slbToRight, {{Move, 60}, {Down, 60}, {Up, 60}},
       {"change", "move 2", "down 2 L", "up 2 L", "click 2"}, 50, false},
      {"held down", slbToRight, {{Move, 60}, {Down, 60}}, {"change", "move 2", "down 2 L"}, 50, true},
      {"slid off while held", slbToRight, {{Move, 60}, {Down, 60}, {Move, 110}},
       {"change", "move 2", "down 2 L", "move 2"}, 50, false},
      {"slid off and back", slbToRight, {{Move, 60}, {Down, 60}, {Move, 110}, {Move, 70}},
       {"change", "move 2", "down 2 L", "move 2", "move 2"}, 50, true},
      {"released outside the button", slbToRight, {{Move, 60}, {Down, 60}, {Move, 110}, {Up, 110}},
       {"change", "move 2", "down 2 L", "move 2", "up 2 L"}, 50, false},
      {"right button after hovering", slbToRight, {{Move, 85}, {DownRight, 85}, {UpRight, 85}},
       {"change", "move 3", "down 3 R", "up 3 R", "click 3"}, 75, false},
      {"onto another button", slbToRight, {{Move, 60}, {Move, 85}}, {"change", "move 2", "change", "move 3"}, 75, false},
      {"onto the handle", slbToRight, {{Move, 60}, {Move, 10}}, {"change", "move 2", "move 0"}, -1, false},
      {"onto column 0", slbToRight, {{Move, 60}, {Move, 0}}, {"change", "move 2", "move 0"}, 50, false},
      {"left bar: click on button 1", slbToLeft, {{Move, 10}, {Down, 10}, {Up, 10}},
       {"change", "move 1", "down 1 L", "up 1 L", "click 1"}, 0, false},
      {"left bar: handle reported as 0", slbToLeft, {{Move, 190}, {Down, 190}, {Up, 190}},
       {"move 0", "down 0 L", "up 0 L"}, -1, false},
  };
  // clang-format on
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSlideButtonBar* bar = MakeBar(8, 25, c.Direction, 300, 100);
    bar->CloseOnClick = false;
    OpenFully(bar, c.Direction == slbToRight ? 10 : 10);
    TEventLog log;
    log.Attach(bar);
    for (const TAction& a : c.Actions) switch (a.Step) {
        case Move: MoveTo(bar, a.X, 12); break;
        case Down: Press(bar, a.X, 12); break;
        case Up: Release(bar, a.X, 12); break;
        case DownRight: Press(bar, a.X, 12, mbRight); break;
        case UpRight: Release(bar, a.X, 12, mbRight); break;
      }
    EXPECT_EQ(log.Lines, c.Events);
    // The frame: one pixel inside the button's cell, raised (light top-left) or pressed.
    for (int left = 0; left < 200; left += 25) {
      const TColor corner = PixelOf(bar, left, 0);
      if (left == c.FramedLeft)
        EXPECT_EQ(corner, ColorToRGB(c.Pressed ? clBtnShadow : clBtnHighlight)) << "cell at " << left;
      else
        EXPECT_NE(corner, ColorToRGB(clBtnHighlight)) << "no frame expected on the cell at " << left;
    }
    bar->Free();
  }
}
