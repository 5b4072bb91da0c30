// The picture menu on the main window: where it sits, how it opens over the palette column and
// closes again, what its picture shows after each command (the slot thumbnails and the red frame
// on the current slot only), and the release on its foot that names no row.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/ImageList.h"
#include "tests/workspace/gallery_support.h"

namespace {

class TGalleryMenuTest : public TGalleryTest {
 protected:
  // The menu's heights, one entry per change, while the clock runs ms milliseconds; ticks come
  // every 50 ms.
  std::vector<int> HeightsFor(int ms) {
    std::vector<int> heights;
    int last = FormTikoDaub->SlideMenuPict()->Height();
    int since = 0;
    for (int i = 0; i < ms; ++i, ++since) {
      Elapse(1);
      const int h = FormTikoDaub->SlideMenuPict()->Height();
      if (h == last) continue;
      EXPECT_TRUE(heights.empty() || since == 50) << "a change after " << since << " ms";
      heights.push_back(last = h);
      since = 0;
    }
    return heights;
  }
};

TEST_F(TGalleryMenuTest, SitsTopRightAndOpensDownOverThePaletteWhileThePointerIsOnIt) {
  TSlideMenu* menu = FormTikoDaub->SlideMenuPict();
  // Anchored to the right edge of the maximised window, just under the caption strip.
  EXPECT_EQ(menu->BoundsRect(), Bounds(ScreenWidth - 92, 26, 92, 58));
  EXPECT_FALSE(menu->TimerRunning());
  EXPECT_EQ(menu->Bitmap().Height(), 466);

  MouseMoveTo(menu, 46, 10);
  EXPECT_EQ(HeightsFor(1000), (std::vector<int>{138, 218, 298, 378, 458, 466}));
  EXPECT_EQ(menu->BoundsRect(), Bounds(ScreenWidth - 92, 26, 92, 466));
  // The open menu lies above the palette column.
  EXPECT_EQ(FormTikoDaub->ControlAtPos(TPoint{ScreenWidth - 46, 300}), menu);

  MouseMoveTo(Area(), 300, 300);
  EXPECT_EQ(HeightsFor(1000), (std::vector<int>{426, 386, 346, 306, 266, 226, 186, 146, 106, 66, 58}));
  EXPECT_FALSE(menu->TimerRunning());
}

TEST_F(TGalleryMenuTest, PictureShowsTheThumbnailsAndFramesTheCurrentSlotOnly) {
  auto expectMenu = [&](const char* step) {
    SCOPED_TRACE(step);
    OpenGallery();
    for (int slot = 1; slot <= 5; ++slot) {
      EXPECT_EQ(RowFramed(SlotRow(slot)), slot == CurrentSlotOf(*FormTikoDaub)) << "slot " << slot;
      EXPECT_EQ(RowPictureColour(SlotRow(slot)), ThumbColour(slot)) << "slot " << slot;
    }
    for (int row : {0, 1, 2}) EXPECT_FALSE(RowFramed(row)) << "row " << row;
    CloseGallery();
  };
  expectMenu("at start");
  EXPECT_EQ(CurrentSlotOf(*FormTikoDaub), 1);

  const TColor first = Daub(2);
  Choose(StoreRow);
  EXPECT_EQ(ThumbColour(1), first);
  expectMenu("stored into slot 1");

  Choose(SlotRow(4));
  EXPECT_EQ(CurrentSlotOf(*FormTikoDaub), 4);
  expectMenu("slot 4 opened");

  const TColor second = Daub(8);
  Choose(StoreRow);
  EXPECT_EQ(ThumbColour(4), second);
  expectMenu("stored into slot 4");

  const TColor third = Daub(14);
  Choose(StoreAsNewRow);
  EXPECT_EQ(ThumbColours(), (std::vector<TColor>{third, first, clWhite, clWhite, second}));
  expectMenu("stored as new");

  Choose(SlotRow(5));
  EXPECT_EQ(Drawn(0, 0), second);
  expectMenu("slot 5 opened");
}

// The menu reports 0 for a release on the two lines below its last row after the pointer has
// been on that row: no command, the current slot and its frame stay, the face carries no mark.
TEST_F(TGalleryMenuTest, ReleaseOnTheFootOfTheMenuChangesNothing) {
  const std::vector<TColor> slots = FillAllSlots();
  Choose(SlotRow(2));
  Scribble(20);
  const std::vector<TColor> drawing = DrawingPixels();
  std::vector<int> reported;
  TSlideMenu* menu = FormTikoDaub->SlideMenuPict();
  const auto handler = menu->OnButtonClick;
  menu->OnButtonClick = [&](TObject* sender, int index) {
    reported.push_back(index);
    handler(sender, index);
  };

  OpenGallery();
  MouseMoveTo(menu, 46, 7 * 58 + 30);
  MouseMoveTo(menu, 46, 465);
  MouseDownAt(menu, 46, 465);
  MouseUpAt(menu, 46, 465);
  EXPECT_EQ(reported, std::vector<int>{0});
  EXPECT_EQ(CurrentSlotOf(*FormTikoDaub), 2);
  EXPECT_TRUE(RowFramed(SlotRow(2)));
  EXPECT_FALSE(RowFramed(0));
  EXPECT_EQ(SlotFileColours(), slots);
  EXPECT_EQ(ThumbColours(), slots);
  EXPECT_TRUE(DrawingPixels() == drawing);
  EXPECT_FALSE(menu->FindItem(std::int32_t{0})->Checked);
}

// The open menu hides part of the palette column; the palette repainting beneath it (a colour
// chosen below the menu moves the selection frame away from a cell the menu covers) must not
// paint over the menu.
TEST_F(TGalleryMenuTest, OpenMenuStaysWholeWhileThePaletteBeneathRepaints) {
  TSlideMenu* menu = FormTikoDaub->SlideMenuPict();
  ChooseColour(4, 3);  // a cell the open menu covers
  OpenGallery();
  std::vector<TColor> before;
  for (int y = 0; y < menu->Height(); ++y) before.push_back(MenuShows(20, y));
  // A cell below the open menu, reached without crossing it.
  MouseMoveTo(FormTikoDaub->PaintBoxColors(), 10, 24 * 20 + 10);
  MouseDownAt(FormTikoDaub->PaintBoxColors(), 10, 24 * 20 + 10);
  MouseUpAt(FormTikoDaub->PaintBoxColors(), 10, 24 * 20 + 10);
  ASSERT_EQ(menu->Height(), 466);  // no tick has come: still open
  std::vector<TColor> after;
  for (int y = 0; y < menu->Height(); ++y) after.push_back(MenuShows(20, y));
  EXPECT_EQ(after, before);
}

}  // namespace
