#pragma once
// The started main window, driven as a child paints: tools chosen by clicking their buttons,
// gestures made with the mouse on the drawing area through the normal dispatch. After each
// gesture the screen's drawing area must show exactly the drawing.
#include <string>
#include <vector>

#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "tests/workspace/main_window_support.h"

class TPaintTest : public TMainWindowTest {
 protected:
  void SetUp() override;

  TPaintBox* Area() const { return FormTikoDaub->PaintBox(); }
  // The drawing area's centre, about which the multi-pen star turns, and a point relative to it.
  TPoint Centre() const { return {Area()->Width() / 2, Area()->Height() / 2}; }
  TPoint FromCentre(int dx, int dy) const { return {Centre().X + dx, Centre().Y + dy}; }
  // The whole drawing, in drawing coordinates.
  TRect WholeDrawing() const;
  // Clicks a button of the window as the user would.
  void Choose(TSpeedButton* button);
  // Clicks the palette cell of a column (0..4) and row (0..24).
  void ChooseColour(int column, int row);

  // A whole gesture on the drawing area: press, the moves in order, release at the last point
  // (at the press point when there are no moves).
  void Drag(std::vector<TPoint> points, TMouseButton button = mbLeft);
  void ClickArea(int x, int y, TMouseButton button = mbLeft) { Drag({{x, y}}, button); }

  // What the screen shows at a point of the drawing area, and what the drawing holds there.
  TColor Shown(int x, int y) const { return ShownAt(Area(), x, y); }
  TColor Drawn(int x, int y) const { return DrawnAt(x, y); }

  // Pixels of the drawing inside a rectangle (drawing coordinates) with the given colour.
  int CountDrawn(const TRect& r, TColor color) const;
  // Pixels of the whole drawing that are not white.
  int CountPainted() const;
  // The drawing's pixels as colours, row by row, for comparing whole pictures.
  std::vector<TColor> DrawingPixels() const;
  // The distinct colours of the drawing inside a rectangle, white left out.
  std::vector<TColor> ColoursIn(const TRect& r) const;

  // Every pixel of the drawing area on the screen equals the drawing's pixel under it.
  ::testing::AssertionResult ScreenShowsDrawing();
};
