// A gesture on the drawing area belongs to the button that started it: other buttons pressed or
// released meanwhile (both buttons at once, common on touchpads) change nothing, and only the
// release of the starting button ends it.
#include <string>
#include <vector>

#include "platform/system/Random.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "tests/workspace/paint_support.h"

namespace {

enum TStepKind { skDown, skMove, skUp };

struct TStep {
  TStepKind Kind;
  TPoint Point;
  bool Other = false;  // the second button's press or release, else the starting button's
};

constexpr TPoint A{150, 120}, B{300, 200}, C{420, 330};

// Each is compared with the plain gesture of the starting button from A over B to C.
struct TSequence {
  const char* Name;
  TMouseButton Starting;
  TMouseButton Second;
  std::vector<TStep> Steps;
};

// clang-format off
const TSequence kSequences[] = {
    {"right pressed and released during a left gesture", mbLeft, mbRight,
     {{skDown, A}, {skMove, B}, {skDown, B, true}, {skMove, C}, {skUp, C, true}, {skUp, C}}},
    {"right released after the left gesture ended", mbLeft, mbRight,
     {{skDown, A}, {skMove, B}, {skDown, B, true}, {skMove, C}, {skUp, C}, {skUp, C, true}}},
    {"middle pressed and released during a left gesture", mbLeft, mbMiddle,
     {{skDown, A}, {skMove, B}, {skDown, B, true}, {skUp, B, true}, {skMove, C}, {skUp, C}}},
    {"left pressed and released during a right gesture", mbRight, mbLeft,
     {{skDown, A}, {skMove, B}, {skDown, B, true}, {skUp, B, true}, {skMove, C}, {skUp, C}}},
};
// clang-format on

struct TTool {
  const char* Name;
  const char* Button;
};

const TTool kTools[] = {
    {"pen", "BtnPen"},   {"spray", "BtnSpruz"}, {"fill", "BtnFill"},
    {"line", "BtnLine"}, {"rect", "BtnRect"},   {"filled ellipse", "BtnCircFill"},
};

class GestureButtonsTest : public TPaintTest {
 protected:
  void Run(const TSequence& sequence) {
    for (const TStep& step : sequence.Steps) {
      const TMouseButton button = step.Other ? sequence.Second : sequence.Starting;
      switch (step.Kind) {
        case skDown: MouseDownAt(Area(), step.Point.X, step.Point.Y, button); break;
        case skMove: MouseMoveTo(Area(), step.Point.X, step.Point.Y); break;
        case skUp: MouseUpAt(Area(), step.Point.X, step.Point.Y, button); break;
      }
    }
  }
};

}  // namespace

TEST_F(GestureButtonsTest, OtherButtonsDuringAGestureChangeNothing) {
  // Something under the gestures, so that fills and right-button white show.
  ChooseColour(0, 20);
  Choose(FormTikoDaub->ToolButton("BtnRectFill"));
  Drag({{200, 150}, {380, 280}});
  ChooseColour(4, 0);
  const std::vector<TColor> before = DrawingPixels();
  for (const TTool& tool : kTools) {
    for (const TSequence& sequence : kSequences) {
      SCOPED_TRACE(std::string(tool.Name) + ", " + sequence.Name);
      Choose(FormTikoDaub->ToolButton(tool.Button));
      std::vector<TColor> plain;
      {
        TScopedRandomSource random([n = 0](int m) mutable { return (n++ * 37 + 11) % m; });
        Drag({A, B, C}, sequence.Starting);
        plain = DrawingPixels();
        Choose(FormTikoDaub->BtnUndo());
        ASSERT_TRUE(DrawingPixels() == before);
      }
      TScopedRandomSource random([n = 0](int m) mutable { return (n++ * 37 + 11) % m; });
      Run(sequence);
      EXPECT_TRUE(DrawingPixels() == plain);
      EXPECT_TRUE(ScreenShowsDrawing());
      // The undo copy is the picture from before the gesture, taken once at its press.
      Choose(FormTikoDaub->BtnUndo());
      EXPECT_TRUE(DrawingPixels() == before);
      EXPECT_TRUE(ScreenShowsDrawing());
    }
  }
}

TEST_F(GestureButtonsTest, APressAfterALostReleaseEndsTheOldGestureWhereItWasLastSeen) {
  // The window system lost the release of the left button; the handlers see the next press.
  const struct {
    const char* Name;
    TMouseButton Button;
    TShiftState Shift;
  } nextPresses[] = {
      {"left pressed again", mbLeft, ssLeft},
      {"right pressed, left no longer held", mbRight, ssRight},
  };
  auto& f = *FormTikoDaub;
  Choose(f.ToolButton("BtnRect"));
  for (const auto& next : nextPresses) {
    SCOPED_TRACE(next.Name);
    Choose(f.BtnClear());
    f.PaintBox()->OnMouseDown(f.PaintBox(), mbLeft, ssLeft, 100, 100);
    f.PaintBox()->OnMouseMove(f.PaintBox(), ssLeft, 200, 180);
    f.PaintBox()->OnMouseDown(f.PaintBox(), next.Button, next.Shift, 300, 300);
    f.PaintBox()->OnMouseUp(f.PaintBox(), next.Button, 0, 300, 300);
    Pump();
    // The first rectangle is committed to its last corner; the second press made nothing.
    EXPECT_EQ(Drawn(150, 100), clBlack);
    EXPECT_EQ(Drawn(200, 140), clBlack);
    EXPECT_EQ(Drawn(150, 140), clWhite);
    EXPECT_EQ(CountDrawn({220, 200, 400, 400}, clWhite), 180 * 200);
    EXPECT_TRUE(ScreenShowsDrawing());
    EXPECT_FALSE(GestureOf(f).Button);
  }
}
