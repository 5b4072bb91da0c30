// The slide menu under the mouse: which gestures raise which button events, the hot frame on
// selectable rows only, Custom menus where every row counts, and a click that snaps the menu shut.
#include <gtest/gtest.h>

#include "tests/sliding/MenuFixture.h"

namespace {

using EventLog = std::vector<std::string>;

class SlideMenuMouseTest : public SlideMenuTest {
 protected:
  // Form point inside row k of the open gallery menu.
  static int RowY(int k) { return k * Row + 30; }
  static constexpr int X = MenuLeft + 46;

  // The top-left pixel of row k's hot frame, on the screen.
  TColor FrameCorner(int k) { return ScreenPixel(MenuLeft + 1, k * Row + 1); }
  TColor Light() const { return ColorToRGB(clBtnHighlight); }
  TColor Dark() const { return ColorToRGB(clBtnShadow); }
};

TEST_F(SlideMenuMouseTest, ClickOnEachEnabledRowReportsItsIndexAndTheMenuStaysOpen) {
  TSlideMenu* m = MakeGalleryMenu();
  Show();
  OpenMenu(m);
  for (int k = 1; k < 8; ++k) {
    SCOPED_TRACE(k);
    Events.clear();
    MoveTo(X, RowY(k));
    EXPECT_EQ(FrameCorner(k), Light());
    Press(X, RowY(k));
    EXPECT_EQ(FrameCorner(k), Dark());
    Release(X, RowY(k));
    EXPECT_EQ(FrameCorner(k), Light());
    const std::string i = std::to_string(k);
    EXPECT_EQ(Events, (EventLog{"change", "down " + i, "up " + i, "click " + i}));
    Ticks(m, 2);
    EXPECT_EQ(m->Height(), 466);
  }
}

TEST_F(SlideMenuMouseTest, FaceAfterARowRaisesDownAndUpWithIndexZeroOnly) {
  TSlideMenu* m = MakeGalleryMenu();
  Show();
  OpenMenu(m);
  MoveTo(X, RowY(2));
  MoveTo(X, 20);
  EXPECT_EQ(FrameCorner(2), m->Bitmap().Canvas().Pixels(1, 2 * Row + 1));  // the frame is gone
  Events.clear();
  Press(X, 20);
  Release(X, 20);
  EXPECT_EQ(Events, (EventLog{"down 0", "up 0"}));
}

TEST_F(SlideMenuMouseTest, DisabledRowsAndSeparatorsGetNoFrameAndNoClick) {
  TSlideMenu* m = MakeGalleryMenu();
  TStringList lines = GalleryLines();
  lines[2] = "Sleeping | False | False | 2";
  lines[4] = "-";
  m->SetItems(lines);
  Show();
  OpenMenu(m);
  for (int k : {2, 4}) {
    SCOPED_TRACE(k);
    const TColor before = FrameCorner(k);
    Events.clear();
    MoveTo(X, RowY(k));
    Press(X, RowY(k));
    Release(X, RowY(k));
    EXPECT_EQ(FrameCorner(k), before);
    const std::string i = std::to_string(k);
    EXPECT_EQ(Events, (EventLog{"change", "down " + i, "up " + i}));
  }
}

TEST_F(SlideMenuMouseTest, SlidingOffThePressedRowPopsItUpAndReleasingThereDoesNotClick) {
  TSlideMenu* m = MakeGalleryMenu();
  Show();
  OpenMenu(m);
  MoveTo(X, RowY(5));
  Press(X, RowY(5));
  EXPECT_EQ(FrameCorner(5), Dark());
  MoveTo(X, RowY(6));
  EXPECT_EQ(FrameCorner(5), Light());
  MoveTo(X, RowY(5));
  EXPECT_EQ(FrameCorner(5), Dark());
  MoveTo(X, RowY(6));
  Events.clear();
  Release(X, RowY(6));
  EXPECT_EQ(Events, (EventLog{"up 5"}));
  // Held down, the menu stays open even with the pointer gone; released, it closes.
  Press(X, RowY(6));
  MoveTo(10, 10);
  Ticks(m, 3);
  EXPECT_EQ(m->Height(), 466);
  Release(10, 10);
  Ticks(m, 11);
  EXPECT_EQ(m->Height(), 58);
}

// A click belongs to the row under the pointer, pressed and released there on the open menu: not
// to the row an earlier move left hot, nor to the row whose frame reaches a line into the next.
TEST_F(SlideMenuMouseTest, OnlyAPressAndReleaseOnOneRowOfTheOpenMenuClicksIt) {
  TSlideMenu* m = MakeGalleryMenu();
  Show();
  OpenMenu(m);
  MoveTo(X, RowY(3));
  MoveTo(10, 10);  // the pointer leaves: the menu starts to close
  Ticks(m, 1);
  ASSERT_EQ(m->Height(), 426);
  Events.clear();
  MoveTo(X, RowY(4));  // back on the sliding menu: moves and presses are not for its rows yet
  Press(X, RowY(4));
  Release(X, RowY(4));
  for (const std::string& e : Events) EXPECT_EQ(e.rfind("click", 0), std::string::npos) << e;
  // Open again: pressed on row 4, released on the first line of row 5 (inside row 4's frame).
  for (int i = 0; i < 20 && m->Height() < 466; ++i) Ticks(m, 1);
  ASSERT_EQ(m->Height(), 466);
  MoveTo(X, RowY(4));
  Events.clear();
  Press(X, RowY(4));
  Release(X, 5 * Row);
  EXPECT_EQ(Events, (EventLog{"down 4", "up 4"}));
  // And a plain click on row 4 still clicks it.
  Events.clear();
  Press(X, RowY(4));
  Release(X, RowY(4));
  EXPECT_EQ(Events, (EventLog{"down 4", "up 4", "click 4"}));
}

TEST_F(SlideMenuMouseTest, ClickWithCloseOnClickSnapsTheMenuShutAtTheNextTick) {
  TSlideMenu* m = MakeGalleryMenu();
  m->CloseOnClick = true;
  Show();
  OpenMenu(m);
  MoveTo(X, RowY(3));
  Press(X, RowY(3));
  Release(X, RowY(3));
  EXPECT_EQ(Events.back(), "click 3");
  Ticks(m, 1);
  EXPECT_EQ(m->Height(), 58);
  EXPECT_FALSE(m->TimerRunning());
}

TEST_F(SlideMenuMouseTest, CustomMenuShowsTheApplicationsPictureAndEveryRowCounts) {
  TSlideMenu* m = MakeGalleryMenu();
  TStringList lines;
  lines.Add("only a face");
  m->SetItems(lines);
  m->SetCustom(true);
  TBitmap own(92, 8 * Row + 2);
  own.Canvas().Brush.Color = clTeal;
  own.Canvas().FillRect(own.BoundsRect());
  m->SetBitmap(own);
  Show();
  OpenMenu(m);
  ASSERT_EQ(m->Height(), 8 * Row + 2);
  for (int k = 1; k < 8; ++k) {
    Events.clear();
    MoveTo(X, RowY(k));
    Press(X, RowY(k));
    Release(X, RowY(k));
    EXPECT_EQ(Events.back(), "click " + std::to_string(k));
  }
  // Look changes neither rebuild nor repaint the application's picture.
  m->SetColor(clRed);
  m->UpdateItems();
  m->SetItems(GalleryLines());
  m->SetActive(false);
  m->SetActive(true);
  Pump();
  EXPECT_EQ(m->Bitmap().Canvas().Pixels(44, 30), clTeal);
  EXPECT_EQ(ScreenPixel(X, RowY(3) + 20), clTeal);
}

}  // namespace
