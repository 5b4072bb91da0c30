// The keyboard rule and the repainting of the drawing area.
#include <gtest/gtest.h>

#include "platform/system/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/PaintBox.h"
#include "tests/workspace/main_window_support.h"

namespace {

using TStartupKeysTest = TMainWindowTest;

TEST_F(TStartupKeysTest, AltAndCtrlCombinationsAreSwallowedEverythingElsePassesOn) {
  StartEnabled();
  struct TCase {
    std::uint16_t Key;
    TShiftState Shift;
    bool Swallowed;
  };
  // Shift+Esc is left out because it ends the program, which would break the check on Terminated
  // in the loop; the next test covers it.
  const TCase cases[] = {
      {VK_F4, ssAlt, true},  {VK_ESCAPE, ssAlt, true}, {VK_ESCAPE, ssCtrl, true},   {VK_ESCAPE, ssShift | ssAlt, true},
      {'A', ssCtrl, true},   {VK_MENU, ssAlt, true},   {VK_TAB, ssAlt, true},       {'A', 0, false},
      {VK_ESCAPE, 0, false}, {VK_F4, 0, false},        {VK_RETURN, ssShift, false},
  };
  for (const TCase& c : cases) {
    // The handler takes the key by reference and swallows it by setting it to 0, so it gets a copy
    // and the table keeps the value to compare with.
    std::uint16_t key = c.Key;
    FormTikoDaub->OnKeyDown(FormTikoDaub, key, c.Shift);
    EXPECT_EQ(key, c.Swallowed ? 0 : c.Key) << "key " << c.Key << " shift " << c.Shift;
    EXPECT_FALSE(Application->Terminated()) << "key " << c.Key << " shift " << c.Shift;
  }
}

TEST_F(TStartupKeysTest, OnlyShiftEscEndsTheProgramAndItSavesTheDrawing) {
  StartEnabled();
  PressKey(VK_F4, ssAlt);
  PressKey(VK_ESCAPE);
  // Shift+Esc counts only without Ctrl: with both held the program must go on.
  PressKey(VK_ESCAPE, ssCtrl | ssShift);
  Backend().CloseRequest(MainWindowId());  // a window manager's close box or task bar
  Pump();
  EXPECT_FALSE(Application->Terminated());
  // None of the refused attempts may save either, so the file found further down comes from
  // Shift+Esc alone.
  EXPECT_FALSE(FileExists(InFolder("Picture.bmp")));

  PressKey(VK_ESCAPE, ssShift);
  EXPECT_TRUE(Application->Terminated());
  TBitmap saved;
  saved.LoadFromFile(InFolder("Picture.bmp"));
  EXPECT_EQ(saved.Width(), DrawingWidth);
  EXPECT_EQ(saved.Height(), DrawingHeight);
}

// A drawing whose every pixel tells its own place.
void PaintPlaces(TBitmap& bitmap) {
  // Red and green hold the low bytes of x and y, blue the parts above 255. Pixel (300, 200)
  // becomes (44, 200, 16), while (44, 200) has blue 0, so a copy shifted by 256 is noticed too.
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      bitmap.Canvas().SetPixels(x, y, RGB(x & 0xFF, y & 0xFF, (x >> 8) * 16 + (y >> 8)));
}

// Right and bottom are exclusive: (556, 420) is the last pixel copied, and column 557 and row 421
// must stay white. The points lie on the corners and just past each edge, where an error of one
// pixel would show.
TEST_F(TStartupKeysTest, RepaintCopiesExactlyTheAskedRectangleOneToOne) {
  StartEnabled();
  PaintPlaces(*FormTikoDaub->DrawBitmap());  // not shown yet: nothing asked for a repaint
  TPaintBox* box = FormTikoDaub->PaintBox();
  const TRect asked = Rect(300, 200, 557, 421);
  box->InvalidateRect(asked);
  Pump();
  for (TPoint p : {TPoint{300, 200}, TPoint{556, 420}, TPoint{400, 300}, TPoint{556, 200}, TPoint{300, 420}})
    EXPECT_EQ(ShownAt(box, p.X, p.Y), FormTikoDaub->DrawBitmap()->Canvas().Pixels(p.X, p.Y)) << p.X << "," << p.Y;
  // Right outside the rectangle the old white drawing stays.
  for (TPoint p : {TPoint{299, 200}, TPoint{557, 420}, TPoint{400, 199}, TPoint{400, 421}, TPoint{0, 0}})
    EXPECT_EQ(ShownAt(box, p.X, p.Y), clWhite) << p.X << "," << p.Y;
}

// The drawing is taller than the area, so its lowest rows stay out of sight. Comparing equal
// coordinates down to the area's last pixel (860, 673) would reveal a stretched or shifted copy.
TEST_F(TStartupKeysTest, WholeDrawingAreaShowsTheBitmapFromItsTopLeftCorner) {
  StartEnabled();
  PaintPlaces(*FormTikoDaub->DrawBitmap());
  FormTikoDaub->PaintBox()->Invalidate();
  Pump();
  for (TPoint p : {TPoint{0, 0}, TPoint{860, 673}, TPoint{259, 513}, TPoint{600, 10}})
    EXPECT_EQ(ShownAt(FormTikoDaub->PaintBox(), p.X, p.Y), FormTikoDaub->DrawBitmap()->Canvas().Pixels(p.X, p.Y))
        << p.X << "," << p.Y;
}

}  // namespace
