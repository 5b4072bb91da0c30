// The slide menu's picture and animation: the main window's menu builds a 92 x 466 picture,
// opens and closes through the expected heights tick by tick and rests with its timer paused;
// pictures, check marks, separators and captions land where they belong; a menu opening upwards
// keeps its lower edge.
#include <gtest/gtest.h>

#include "tests/sliding/MenuFixture.h"

namespace {

class SlideMenuPictureTest : public SlideMenuTest {
 protected:
  std::vector<int> TickHeights(TSlideMenu* m, int ticks) {
    std::vector<int> heights;
    for (int i = 0; i < ticks; ++i) {
      Ticks(m, 1);
      heights.push_back(m->Height());
    }
    return heights;
  }
};

TEST_F(SlideMenuPictureTest, GalleryMenuOpensAndClosesThroughItsHeightsAndRests) {
  TSlideMenu* m = MakeGalleryMenu();
  Show();
  EXPECT_EQ(m->ClosedHeight(), 58);
  EXPECT_EQ(m->Bitmap().Width(), 92);
  EXPECT_EQ(m->Bitmap().Height(), 466);
  EXPECT_FALSE(m->TimerRunning());

  MoveTo(MenuLeft + 40, 10);
  EXPECT_TRUE(m->TimerRunning());
  EXPECT_EQ(TickHeights(m, 8), (std::vector<int>{138, 218, 298, 378, 458, 466, 466, 466}));
  EXPECT_EQ(Events, (std::vector<std::string>{"open"}));  // only the tick that found it closed
  EXPECT_TRUE(m->TimerRunning());                         // open: ticks go on, changing nothing
  EXPECT_EQ(m->Left(), MenuLeft);
  EXPECT_EQ(m->Top(), 0);

  MoveTo(100, 300);
  EXPECT_EQ(TickHeights(m, 11), (std::vector<int>{426, 386, 346, 306, 266, 226, 186, 146, 106, 66, 58}));
  EXPECT_FALSE(m->TimerRunning());
  Elapse(1000);
  EXPECT_EQ(m->Height(), 58);
  EXPECT_EQ(m->Top(), 0);
}

TEST_F(SlideMenuPictureTest, PicturesAndCheckFrameOfTheGalleryMenu) {
  TSlideMenu* m = MakeGalleryMenu();
  Show();
  const TCanvas& pic = m->Bitmap().Canvas();
  EXPECT_EQ(m->TextLeft(), 10 + 68 * 4 / 3);
  // Rows 0 to 7 show pictures 0 to 7 at x 10, y k x 58 + 2; items 8 and 9 are not shown.
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    const int y0 = k * Row;
    EXPECT_EQ(pic.Pixels(10 + 3, y0 + 2 + 3), PictureColor(k));
    EXPECT_EQ(pic.Pixels(10 + 67 - 3, y0 + 2 + 53 - 3), PictureColor(k));
    EXPECT_NE(pic.Pixels(9, y0 + 20), PictureColor(k));
    EXPECT_NE(pic.Pixels(78, y0 + 20), PictureColor(k));
  }
  for (int y = 0; y < 466; ++y) {
    EXPECT_NE(pic.Pixels(40, y), PictureColor(8));
    EXPECT_NE(pic.Pixels(40, y), PictureColor(9));
  }
  // Row 3's red frame, 2 pixels wide, along the picture's edges from (10, 176) to (78, 230).
  const int y0 = 3 * Row;
  for (TPoint p : {TPoint{10, y0 + 2}, TPoint{44, y0 + 2}, TPoint{10, y0 + 30}, TPoint{77, y0 + 30},
                   TPoint{44, y0 + 55}, TPoint{77, y0 + 55}})
    EXPECT_EQ(pic.Pixels(p.X, p.Y), clRed) << p.X << "," << p.Y;
  EXPECT_EQ(pic.Pixels(44, y0 + 30), PictureColor(3));                           // inside the frame: the picture
  for (int k : {2, 4}) EXPECT_EQ(pic.Pixels(44, k * Row + 2), PictureColor(k));  // unchecked rows: no frame
  // Both bevels: face and list, light top-left, dark bottom-right.
  const TColor light = ColorToRGB(clBtnHighlight), dark = ColorToRGB(clBtnShadow);
  EXPECT_EQ(pic.Pixels(0, 0), light);
  EXPECT_EQ(pic.Pixels(91, 57), dark);
  EXPECT_EQ(pic.Pixels(0, 58), light);
  EXPECT_EQ(pic.Pixels(91, 465), dark);
}

TEST_F(SlideMenuPictureTest, OpeningDownwardsRevealsTheListFromItsLowerEnd) {
  TSlideMenu* m = MakeGalleryMenu();
  Show();
  MoveTo(MenuLeft + 40, 10);
  Ticks(m, 1);
  ASSERT_EQ(m->Height(), 138);
  // Under the face come the picture's last 80 lines: the end of row 7 and the spare lines.
  EXPECT_EQ(FormPixel(MenuLeft + 44, 58 + 30), PictureColor(7));
  EXPECT_EQ(FormPixel(MenuLeft + 44, 30), PictureColor(0));
  EXPECT_EQ(ScreenPixel(MenuLeft + 44, 58 + 30), PictureColor(7));
  Ticks(m, 6);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(ScreenPixel(MenuLeft + 44, k * Row + 30), PictureColor(k)) << k;
}

TEST_F(SlideMenuPictureTest, UpwardMenuKeepsItsLowerEdgeWithItemOneOnTop) {
  TSlideMenu* m = MakeGalleryMenu();
  m->Direction = slbToUp;
  m->SetBounds(100, 500, 92, 58);
  Show();
  MoveTo(140, 540);
  std::vector<int> tops;
  for (int i = 0; i < 7; ++i) {
    Ticks(m, 1);
    EXPECT_EQ(m->Top() + m->Height(), 558);
    tops.push_back(m->Top());
  }
  EXPECT_EQ(tops, (std::vector<int>{420, 340, 260, 180, 100, 92, 92}));
  // Fully open: item 1 at the top edge, the face at the bottom.
  EXPECT_EQ(ScreenPixel(144, 92 + 30), PictureColor(1));
  EXPECT_EQ(ScreenPixel(144, 92 + 6 * Row + 30), PictureColor(7));
  EXPECT_EQ(ScreenPixel(144, 558 - 58 + 30), PictureColor(0));
  // Row k sits at (k - 1) rows from the top; the face area counts as ButtonCount.
  EXPECT_EQ(m->ButtonAt(0, 0), 1);
  EXPECT_EQ(m->ButtonAt(0, 6 * Row + 57), 7);
  EXPECT_EQ(m->ButtonAt(0, 7 * Row + 1), 8);

  MoveTo(10, 10);
  for (int i = 0; i < 12; ++i) {
    Ticks(m, 1);
    EXPECT_EQ(m->Top() + m->Height(), 558);
  }
  EXPECT_EQ(m->Height(), 58);
  EXPECT_FALSE(m->TimerRunning());
}

// Steps of zero or below would never arrive: the menu moves the whole way in one tick and rests.
TEST_F(SlideMenuPictureTest, NonPositiveStepsMoveTheWholeWayInOneTick) {
  for (int step : {0, -5}) {
    SCOPED_TRACE(step);
    TSlideMenu* m = MakeGalleryMenu();
    m->StepOut = step;
    m->StepIn = step;
    Show();
    MoveTo(MenuLeft + 40, 10);
    Ticks(m, 1);
    EXPECT_EQ(m->Height(), 466);
    MoveTo(10, 300);
    Ticks(m, 1);
    EXPECT_EQ(m->Height(), 58);
    EXPECT_FALSE(m->TimerRunning());
    m->Free();
  }
}

TEST_F(SlideMenuPictureTest, InactiveMenuNeitherOpensNorKeepsItsTimerAwake) {
  TSlideMenu* m = MakeGalleryMenu();
  m->SetActive(false);
  Show();
  EXPECT_EQ(m->GetItems()[0], " | False | False | 0");
  MoveTo(MenuLeft + 40, 10);
  Ticks(m, 3);
  EXPECT_EQ(m->Height(), 58);
  EXPECT_FALSE(m->TimerRunning());
}

}  // namespace
