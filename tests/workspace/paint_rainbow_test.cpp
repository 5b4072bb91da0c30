// Rainbow colours: the random colour, the smooth sequence of right-button gestures with its
// wrap-around on 8 bits, and the colours of rainbow strokes and fills on the main window.
#include <utility>
#include <vector>

#include "platform/system/Random.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "tests/workspace/RainbowStepCases.h"
#include "tests/workspace/paint_support.h"
#include "workspace/PaintRules.h"

namespace {

using RainbowTest = TPaintTest;

// A random source that answers from a list in turn and records the ranges asked for.
struct TScriptedSource {
  TScriptedSource() = default;
  explicit TScriptedSource(std::vector<int> answers) : Answers(std::move(answers)) {}
  std::vector<int> Answers;
  std::vector<int> Ranges;
  std::size_t Next = 0;
  int operator()(int n) {
    Ranges.push_back(n);
    return Answers.empty() ? n - 1 : Answers[Next++ % Answers.size()] % n;
  }
};

}  // namespace

TEST_F(RainbowTest, RandomColorDrawsBlueGreenRedBelow255) {
  TScriptedSource source;
  TScopedRandomSource scoped([&](int n) { return source(n); });
  EXPECT_EQ(TRainbow::RandomColor(), RGB(254, 254, 254));  // the largest answers
  EXPECT_EQ(source.Ranges, (std::vector<int>{255, 255, 255}));
  source.Answers = {1, 2, 3};
  EXPECT_EQ(TRainbow::RandomColor(), RGB(3, 2, 1));  // blue first, red last
}

TEST_F(RainbowTest, RandomColorNeverHasAComponentOf255) {
  for (int i = 0; i < 2000; ++i) {
    const TColor c = TRainbow::RandomColor();
    ASSERT_LT(GetRValue(c), 255u);
    ASSERT_LT(GetGValue(c), 255u);
    ASSERT_LT(GetBValue(c), 255u);
  }
}

TEST_F(RainbowTest, SmoothSequenceStepsByThreeAndWrapsOnEightBits) {
  auto& f = *FormTikoDaub;
  GestureOf(f).RightButton = true;
  for (const TRainbowStepCase& c : kRainbowStepCases) {
    RainbowOf(f).Color = c.Colour;
    RainbowOf(f).Target = c.Target;
    EXPECT_EQ(RainbowOf(f).Next(GestureOf(f).RightButton), c.Next) << std::hex << c.Colour;
    EXPECT_EQ(RainbowOf(f).Color, c.Next);
    // The target stays while the colour is still far from it (a new one is picked below 10).
    if (ColourDistance(c.Target, c.Next) >= 10) {
      EXPECT_EQ(RainbowOf(f).Target, c.Target);
    }
  }
}

TEST_F(RainbowTest, SmoothSequencePicksANewTargetWhenCloserThanTen) {
  struct TCase {
    TColor Target;
    bool NewTarget;
  };
  // From (100, 100, 100) the next colour is (103, 100, 100) or (103, 100, 103).
  const TCase cases[] = {
      {RGB(103, 100, 104), true},   // 1 away
      {RGB(112, 100, 100), true},   // 9 away
      {RGB(113, 100, 100), false},  // 10 away
      {RGB(150, 100, 100), false},
  };
  TScriptedSource source({7, 8, 9});
  TScopedRandomSource scoped([&](int n) { return source(n); });
  auto& f = *FormTikoDaub;
  GestureOf(f).RightButton = true;
  for (const TCase& c : cases) {
    RainbowOf(f).Color = RGB(100, 100, 100);
    RainbowOf(f).Target = c.Target;
    RainbowOf(f).Next(GestureOf(f).RightButton);
    EXPECT_EQ(RainbowOf(f).Target, c.NewTarget ? RGB(9, 8, 7) : c.Target) << std::hex << c.Target;
  }
}

TEST_F(RainbowTest, LeftButtonGivesUnrelatedColoursAndLeavesTheSequence) {
  TScriptedSource source({1, 2, 3, 4, 5, 6});
  TScopedRandomSource scoped([&](int n) { return source(n); });
  auto& f = *FormTikoDaub;
  GestureOf(f).RightButton = false;
  RainbowOf(f).Color = RGB(10, 20, 30);
  RainbowOf(f).Target = RGB(200, 200, 200);
  EXPECT_EQ(RainbowOf(f).Next(GestureOf(f).RightButton), RGB(3, 2, 1));
  EXPECT_EQ(RainbowOf(f).Next(GestureOf(f).RightButton), RGB(6, 5, 4));
  EXPECT_EQ(RainbowOf(f).Color, RGB(10, 20, 30));
  EXPECT_EQ(RainbowOf(f).Target, RGB(200, 200, 200));
}

TEST_F(RainbowTest, RightButtonStrokeWalksTheSmoothSequenceSegmentBySegment) {
  auto& f = *FormTikoDaub;
  Choose(f.BtnRainbow());
  Choose(f.BtnWidth10());
  RainbowOf(f).Color = RGB(10, 100, 200);
  RainbowOf(f).Target = RGB(250, 0, 0);
  Drag({{100, 300}, {200, 300}, {300, 300}, {400, 300}}, mbRight);
  // The dot takes the first step, each segment the next; a later segment covers the start of
  // the one before, so the middles show each segment's colour.
  EXPECT_EQ(Drawn(150, 300), RGB(16, 94, 194));
  EXPECT_EQ(Drawn(250, 300), RGB(19, 91, 191));
  EXPECT_EQ(Drawn(350, 300), RGB(22, 88, 188));
  EXPECT_TRUE(ScreenShowsDrawing());
  // The sequence continues with the next right-button gesture.
  ClickArea(100, 500, mbRight);
  EXPECT_EQ(Drawn(100, 500), RGB(25, 85, 185));
}

TEST_F(RainbowTest, LeftButtonStrokeJumpsToANewColourEverySegment) {
  TScriptedSource source({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120});
  TScopedRandomSource scoped([&](int n) { return source(n); });
  auto& f = *FormTikoDaub;
  Choose(f.BtnRainbow());
  Choose(f.BtnWidth10());
  Drag({{100, 300}, {200, 300}, {300, 300}});
  EXPECT_EQ(Drawn(150, 300), RGB(60, 50, 40));
  EXPECT_EQ(Drawn(250, 300), RGB(90, 80, 70));
  EXPECT_TRUE(ScreenShowsDrawing());
}

TEST_F(RainbowTest, LeftFillTakesANewRainbowColourAndRightFillIsAlwaysWhite) {
  TScriptedSource source({40, 50, 60});
  TScopedRandomSource scoped([&](int n) { return source(n); });
  auto& f = *FormTikoDaub;
  Choose(f.ToolButton("BtnFill"));
  Choose(f.BtnRainbow());
  ClickArea(300, 300);
  const TColor rainbow = RGB(60, 50, 40);
  EXPECT_EQ(Drawn(0, 0), rainbow);
  EXPECT_EQ(Drawn(860, 699), rainbow);  // the rows below the drawing area belong to the drawing
  EXPECT_TRUE(ScreenShowsDrawing());
  ClickArea(300, 300, mbRight);
  EXPECT_EQ(CountPainted(), 0);
  EXPECT_TRUE(ScreenShowsDrawing());
  // Without rainbow colours the fill is in the current colour again.
  Choose(f.BtnRainbow());
  ClickArea(300, 300);
  EXPECT_EQ(Drawn(0, 0), clBlack);
  EXPECT_TRUE(ScreenShowsDrawing());
}
