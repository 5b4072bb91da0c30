/*
 * Plays mouse gestures on the main window for the paint tests and reads back their results.
 * Gestures go to the palette or the drawing area; afterwards a test can count or list the colours
 * in the drawing bitmap, or compare that bitmap with the window pixels held by the headless
 * backend. The comparison is what exposes paint that reached only one of the two.
 */
#include "tests/workspace/paint_support.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "platform/graphics/Bitmap.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"

namespace {

// Masks off the top byte, so pixels differing only there count as equal.
constexpr TPixel kRgb = 0x00FFFFFFu;

}  // namespace

void TPaintTest::SetUp() {
  TMainWindowTest::SetUp();
  StartEnabled();
}

void TPaintTest::Choose(TSpeedButton* button) { Click(button); }

// Cells are 20 pixels square and the click lands mid-cell: column 4, row 0 is pressed at (90, 10).
void TPaintTest::ChooseColour(int column, int row) {
  TPaintBox* palette = FormTikoDaub->PaintBoxColors();
  MouseDownAt(palette, column * 20 + 10, row * 20 + 10);
  MouseUpAt(palette, column * 20 + 10, row * 20 + 10);
}

// Needs at least one point. A single point gives a press and release with no move between them;
// otherwise the last point gets a move before the release.
void TPaintTest::Drag(std::vector<TPoint> points, TMouseButton button) {
  const TPoint first = points.front();
  MouseMoveTo(Area(), first.X, first.Y);
  MouseDownAt(Area(), first.X, first.Y, button);
  for (std::size_t i = 1; i < points.size(); ++i) MouseMoveTo(Area(), points[i].X, points[i].Y);
  MouseUpAt(Area(), points.back().X, points.back().Y, button);
}

TRect TPaintTest::WholeDrawing() const { return FormTikoDaub->DrawBitmap()->BoundsRect(); }

int TPaintTest::CountDrawn(const TRect& r, TColor color) const {
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) n += Drawn(x, y) == color;
  return n;
}

// Walks the pixels as one run, which relies on rows being stored without padding.
int TPaintTest::CountPainted() const {
  const TBitmap& b = *FormTikoDaub->DrawBitmap();
  return static_cast<int>(std::count_if(b.Bits(), b.Bits() + std::size_t(b.Width()) * b.Height(),
                                        [](TPixel p) { return (p & kRgb) != kRgb; }));
}

std::vector<TColor> TPaintTest::DrawingPixels() const {
  const TBitmap& b = *FormTikoDaub->DrawBitmap();
  std::vector<TColor> out;
  out.reserve(std::size_t(b.Width()) * b.Height());
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) out.push_back(ColorFromPixel(b.ScanLine(y)[x]));
  return out;
}

// The set makes the result distinct and sorted, so tests can compare it directly; an all-white
// area gives an empty list.
std::vector<TColor> TPaintTest::ColoursIn(const TRect& r) const {
  std::set<TColor> colours;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) colours.insert(Drawn(x, y));
  colours.erase(clWhite);
  colours.erase(clNone);
  return {colours.begin(), colours.end()};
}

::testing::AssertionResult TPaintTest::ScreenShowsDrawing() {
  const THeadlessBackend::TWindow* window = Backend().Window(MainWindowId());
  const TBitmap& drawing = *FormTikoDaub->DrawBitmap();
  const TPoint origin = Area()->FormOrigin();
  const int width = std::min(Area()->Width(), drawing.Width());
  const int height = std::min(Area()->Height(), drawing.Height());
  int differences = 0;
  std::ostringstream first;
  for (int y = 0; y < height; ++y) {
    // The window buffer spans the whole form, hence the shift by the area's origin.
    const TPixel* shown = window->Pixels.data() + std::size_t(origin.Y + y) * window->Width + origin.X;
    const TPixel* drawn = drawing.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      if (((shown[x] ^ drawn[x]) & kRgb) == 0) continue;
      if (differences++ == 0)
        first << "first at (" << x << ", " << y << "): screen " << std::hex << (shown[x] & kRgb) << ", drawing "
              << (drawn[x] & kRgb);
    }
  }
  if (differences == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differences << " pixels differ; " << first.str();
}
