// The picture gallery's commands: storing the drawing into the current slot or as a new picture,
// opening a slot, and what happens to the drawing, its undo copy, the slot files and the
// thumbnails when files are missing, damaged or cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "platform/graphics/Bitmap.h"
#include "platform/system/Files.h"
#include "platform/ui/Application.h"
#include "tests/support/FullDisk.h"
#include "tests/workspace/gallery_support.h"

namespace {

using TGalleryCommandsTest = TGalleryTest;

const std::vector<std::string> kSlotFiles = {"Image1.bmp", "Image2.bmp", "Image3.bmp", "Image4.bmp", "Image5.bmp"};
const std::vector<std::string> kSlotAndThumbFiles = {"Image1.bmp", "Image2.bmp", "Image3.bmp", "Image4.bmp",
                                                     "Image5.bmp", "Thumb1.bmp", "Thumb2.bmp", "Thumb3.bmp",
                                                     "Thumb4.bmp", "Thumb5.bmp"};

TEST_F(TGalleryCommandsTest, StoreWritesTheCurrentSlotAndItsThumbnailOnly) {
  const TColor red = Daub(2);
  Choose(StoreRow);
  EXPECT_EQ(SlotFileColours(), (std::vector<TColor>{red, clNone, clNone, clNone, clNone}));
  EXPECT_EQ(ThumbColours(), (std::vector<TColor>{red, clWhite, clWhite, clWhite, clWhite}));
  EXPECT_EQ(SlotFileSize(1), (TPoint{DrawingWidth, DrawingHeight}));
  EXPECT_EQ(CurrentSlotOf(*FormTikoDaub), 1);

  // Storing again replaces the picture and the thumbnail; no temporary file is left behind.
  const TColor other = Daub(8);
  ASSERT_NE(other, red);
  Choose(StoreRow);
  EXPECT_EQ(SlotFileColour(1), other);
  EXPECT_EQ(ThumbColour(1), other);
  EXPECT_EQ(ImagesEntries(), (std::vector<std::string>{"Image1.bmp", "Thumb1.bmp"}));
}

TEST_F(TGalleryCommandsTest, SlotWithoutAFileKeepsTheDrawingAndBecomesTheOneAStoreWrites) {
  const TColor colour = Daub(5);
  const std::vector<TColor> before = DrawingPixels();
  Choose(SlotRow(3));
  EXPECT_EQ(CurrentSlotOf(*FormTikoDaub), 3);
  EXPECT_TRUE(DrawingPixels() == before);
  Choose(StoreRow);
  EXPECT_EQ(SlotFileColours(), (std::vector<TColor>{clNone, clNone, colour, clNone, clNone}));
  EXPECT_EQ(ThumbColours(), (std::vector<TColor>{clWhite, clWhite, colour, clWhite, clWhite}));
}

// Quick taps on "+" store the drawing once: a drawing identical to slot 1's picture is not
// stored again, so the older pictures stay (eight taps once replaced all five).
TEST_F(TGalleryCommandsTest, StoresAsNewOfTheSameDrawingStoreItOnce) {
  const TColor colour = Daub(11);
  Choose(SlotRow(4));
  for (int i = 0; i < 5; ++i) Choose(StoreAsNewRow);
  EXPECT_EQ(SlotFileColours(), (std::vector<TColor>{colour, clNone, clNone, clNone, clNone}));
  EXPECT_EQ(ThumbColours(), (std::vector<TColor>{colour, clWhite, clWhite, clWhite, clWhite}));
  EXPECT_EQ(CurrentSlotOf(*FormTikoDaub), 1);
  // The first store moved every slot down, so every thumbnail was written; the others stored nothing.
  EXPECT_EQ(ImagesEntries(), (std::vector<std::string>{"Image1.bmp", "Thumb1.bmp", "Thumb2.bmp", "Thumb3.bmp",
                                                       "Thumb4.bmp", "Thumb5.bmp"}));

  const std::vector<TColor> old = FillAllSlots();
  Choose(SlotRow(3));
  for (int i = 0; i < 8; ++i) Choose(StoreAsNewRow);
  const std::vector<TColor> once = {old[2], old[0], old[1], old[2], old[3]};
  EXPECT_EQ(SlotFileColours(), once);
  EXPECT_EQ(ThumbColours(), once);
  // One dab more makes it another drawing, stored as new again.
  const TColor other = Daub(14);
  Choose(StoreAsNewRow);
  Choose(StoreAsNewRow);
  const std::vector<TColor> twice = {other, old[2], old[0], old[1], old[2]};
  EXPECT_EQ(SlotFileColours(), twice);
  EXPECT_EQ(ThumbColours(), twice);
}

TEST_F(TGalleryCommandsTest, StoreAsNewPushesEveryPictureDownWithItsThumbnail) {
  const std::vector<TColor> old = FillAllSlots();
  ASSERT_EQ(std::set<TColor>(old.begin(), old.end()).size(), 5u);
  EXPECT_EQ(SlotFileColours(), old);
  EXPECT_EQ(ThumbColours(), old);

  Choose(SlotRow(4));
  ASSERT_EQ(Drawn(0, 0), old[3]);
  const TColor colour = Daub(20);
  Choose(StoreAsNewRow);
  const std::vector<TColor> expected = {colour, old[0], old[1], old[2], old[3]};
  EXPECT_EQ(SlotFileColours(), expected);
  EXPECT_EQ(ThumbColours(), expected);
  EXPECT_EQ(CurrentSlotOf(*FormTikoDaub), 1);
  EXPECT_EQ(ImagesEntries(), kSlotAndThumbFiles);
}

// "+" on a full disk stores nothing and deletes nothing, however often it is tapped: the slot
// files, the thumbnails and the current slot stay as they were, and nothing is left beside
// them. Once there is room the store goes through.
TEST_F(TGalleryCommandsTest, StoreAsNewOnAFullDiskLeavesTheGalleryWhole) {
  const std::vector<TColor> old = FillAllSlots();
  Choose(SlotRow(3));
  const TColor colour = Daub(20);
  {
    TFullDisk full;
    for (int tap = 0; tap < 5; ++tap) {
      Choose(StoreAsNewRow);
      EXPECT_EQ(SlotFileColours(), old) << tap;
      EXPECT_EQ(ThumbColours(), old) << tap;
      EXPECT_EQ(CurrentSlotOf(*FormTikoDaub), 3) << tap;
      EXPECT_EQ(ImagesEntries(), kSlotAndThumbFiles) << tap;
    }
  }
  Choose(StoreAsNewRow);
  const std::vector<TColor> stored = {colour, old[0], old[1], old[2], old[3]};
  EXPECT_EQ(SlotFileColours(), stored);
  EXPECT_EQ(ThumbColours(), stored);
  EXPECT_EQ(CurrentSlotOf(*FormTikoDaub), 1);
}

TEST_F(TGalleryCommandsTest, ReopeningTheCurrentSlotDiscardsWhatWasDrawnSince) {
  const TColor colour = Daub(2);
  Choose(StoreRow);
  ASSERT_NE(Scribble(20), colour);
  Choose(SlotRow(1));
  EXPECT_EQ(Drawn(250, 200), colour);
  EXPECT_TRUE(ScreenShowsDrawing());
}

// Opening a slot must not lose the drawing that was on screen: one undo brings it back, a
// second one returns to the opened picture.
TEST_F(TGalleryCommandsTest, UndoAfterOpeningASlotBringsBackTheDrawingOnScreen) {
  struct TCase {
    const char* Label;
    int Width, Height;  // of the slot's picture
  };
  const TCase cases[] = {{"same size", DrawingWidth, DrawingHeight}, {"another size", 400, 300}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    TBitmap slot(c.Width, c.Height);
    slot.Canvas().Brush.Color = clLime;
    slot.Canvas().FillRect(slot.BoundsRect());
    slot.SaveToFile(InFolder("Images/Image2.bmp"));

    Daub(5);
    Scribble(20);
    const std::vector<TColor> onScreen = DrawingPixels();
    Choose(SlotRow(2));
    EXPECT_EQ(FormTikoDaub->DrawBitmap()->Width(), c.Width);
    EXPECT_EQ(Drawn(10, 10), clLime);
    EXPECT_TRUE(ScreenShowsDrawing());

    TPaintTest::Choose(FormTikoDaub->BtnUndo());
    EXPECT_TRUE(DrawingPixels() == onScreen);
    EXPECT_TRUE(ScreenShowsDrawing());
    TPaintTest::Choose(FormTikoDaub->BtnUndo());
    EXPECT_EQ(FormTikoDaub->DrawBitmap()->Width(), c.Width);
    EXPECT_EQ(Drawn(10, 10), clLime);
    EXPECT_TRUE(ScreenShowsDrawing());
  }
}

TEST_F(TGalleryCommandsTest, MissingOrDamagedSlotLeavesDrawingAndUndoAsTheyWere) {
  const std::string bad = std::string(TD_FIXTURES) + "/bmp/bad/";
  struct TCase {
    const char* Label;
    std::function<void(const std::string&)> Make;
  };
  const TCase cases[] = {
      {"missing", [](const std::string&) {}},
      {"truncated", [&](const std::string& p) { std::filesystem::copy_file(bad + "truncated_pixels.bmp", p); }},
      {"absurd size", [&](const std::string& p) { std::filesystem::copy_file(bad + "huge_claim_tiny_data.bmp", p); }},
      {"empty", [&](const std::string& p) { std::filesystem::copy_file(bad + "empty.bmp", p); }},
      {"text", [](const std::string& p) { std::ofstream(p) << "not a picture"; }},
      {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
  };
  int slot = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    slot = slot % 5 + 1;
    const std::string path = InFolder("Images/Image" + std::to_string(slot) + ".bmp");
    std::filesystem::remove_all(path);
    c.Make(path);
    Daub(2 + slot);
    Scribble(20);
    const std::vector<TColor> drawing = DrawingPixels();
    TPaintTest::Choose(FormTikoDaub->BtnUndo());
    const std::vector<TColor> undo = DrawingPixels();
    TPaintTest::Choose(FormTikoDaub->BtnUndo());
    const TColor thumb = ThumbColour(slot);

    Choose(SlotRow(slot));
    EXPECT_EQ(CurrentSlotOf(*FormTikoDaub), slot);
    EXPECT_TRUE(DrawingPixels() == drawing);
    EXPECT_EQ(ThumbColour(slot), thumb);
    TPaintTest::Choose(FormTikoDaub->BtnUndo());
    EXPECT_TRUE(DrawingPixels() == undo);
    TPaintTest::Choose(FormTikoDaub->BtnUndo());
  }
}

TEST_F(TGalleryCommandsTest, StoreThatCannotBeWrittenKeepsTheOldThumbnail) {
  const TColor first = Daub(2);
  Choose(StoreRow);
  // Slot 1's name is taken by a folder now: nothing can be written there.
  std::filesystem::remove(InFolder("Images/Image1.bmp"));
  std::filesystem::create_directory(InFolder("Images/Image1.bmp"));
  Daub(8);
  Choose(StoreRow);
  EXPECT_EQ(ThumbColour(1), first);
  EXPECT_TRUE(DirectoryExists(InFolder("Images/Image1.bmp")));
  EXPECT_EQ(ImagesEntries(), (std::vector<std::string>{"Image1.bmp", "Thumb1.bmp"}));
}

// A shift of the slot files that stops half way is undone, and the store as new then does
// nothing: slot 1's picture is never written over.
TEST_F(TGalleryCommandsTest, ShiftThatCannotCompleteLeavesEverySlotAsItWas) {
  std::vector<TColor> old = FillAllSlots();
  // A folder under slot 4's name stops the move of slot 3's picture.
  std::filesystem::remove(InFolder("Images/Image4.bmp"));
  std::filesystem::create_directory(InFolder("Images/Image4.bmp"));
  old[3] = clNone;
  Choose(SlotRow(2));
  const std::vector<TColor> thumbs = ThumbColours();
  Daub(20);
  const std::vector<TColor> drawing = DrawingPixels();
  Choose(StoreAsNewRow);
  EXPECT_EQ(SlotFileColours(), old);
  EXPECT_EQ(ThumbColours(), thumbs);
  EXPECT_EQ(CurrentSlotOf(*FormTikoDaub), 2);
  EXPECT_TRUE(DrawingPixels() == drawing);
  EXPECT_EQ(ImagesEntries(), kSlotAndThumbFiles);  // nothing put aside is left over
}

TEST_F(TGalleryCommandsTest, RowsWithoutACommandChangeNothing) {
  const std::vector<TColor> slots = FillAllSlots();
  Choose(SlotRow(2));
  Daub(20);
  Scribble(20);
  const std::vector<TColor> drawing = DrawingPixels();
  for (int row : {0, -1, -3, 8, 9, 10, 100}) {
    SCOPED_TRACE(row);
    Handle(row);
    EXPECT_EQ(CurrentSlotOf(*FormTikoDaub), 2);
    EXPECT_EQ(SlotFileColours(), slots);
    EXPECT_EQ(ThumbColours(), slots);
    EXPECT_TRUE(DrawingPixels() == drawing);
    EXPECT_EQ(ImagesEntries(), kSlotAndThumbFiles);
  }
  // The undo copy is still the one the last gesture took.
  TPaintTest::Choose(FormTikoDaub->BtnUndo());
  EXPECT_EQ(Drawn(250, 200), Drawn(0, 0));
}

// The thumbnail's band follows the drawing's size: after a clear the drawing has the drawing
// area's size, 26 rows fewer, and its band is two rows lower.
TEST_F(TGalleryCommandsTest, ThumbnailBandFollowsTheDrawingsSize) {
  const TColor colour = Daub(2);
  Choose(StoreRow);
  EXPECT_EQ(ThumbPixel(1, 10, 4), clWhite);
  EXPECT_EQ(ThumbPixel(1, 10, 5), colour);
  EXPECT_EQ(ThumbPixel(1, 10, 49), colour);
  EXPECT_EQ(ThumbPixel(1, 10, 50), clWhite);

  TPaintTest::Choose(FormTikoDaub->BtnClear());
  Daub(2);
  Choose(StoreRow);
  EXPECT_EQ(SlotFileSize(1), (TPoint{DrawingWidth, AreaHeight}));
  EXPECT_EQ(ThumbPixel(1, 10, 5), clWhite);
  EXPECT_EQ(ThumbPixel(1, 10, 6), colour);
  EXPECT_EQ(ThumbPixel(1, 10, 48), colour);
  EXPECT_EQ(ThumbPixel(1, 10, 49), clWhite);
}

TEST_F(TGalleryCommandsTest, GalleryComesBackInTheNextRun) {
  const std::vector<TColor> slots = FillAllSlots();
  Choose(SlotRow(3));
  PressKey(VK_ESCAPE, ssShift);
  ASSERT_TRUE(Application->Terminated());
  TMainWindowTest::TearDown();
  TGalleryTest::SetUp();
  EXPECT_EQ(ThumbColours(), slots);
  EXPECT_EQ(CurrentSlotOf(*FormTikoDaub), 1);
  // The working picture, not a slot, is what the next run shows.
  EXPECT_EQ(Drawn(0, 0), slots[2]);
}

// The thumbnails on disk follow every store: a run that ends without closing (killed) shows each
// slot with its own picture at the next start, the current slot's latest store included.
TEST_F(TGalleryCommandsTest, ThumbnailsSurviveARunThatEndsWithoutClosing) {
  const std::vector<TColor> slots = FillAllSlots();
  Choose(SlotRow(2));
  std::vector<TColor> expected = slots;
  expected[1] = Daub(17);
  Choose(StoreRow);
  TMainWindowTest::TearDown();  // no close: nothing is written at exit
  TGalleryTest::SetUp();
  EXPECT_EQ(ThumbColours(), expected);
  EXPECT_EQ(SlotFileColours(), expected);
}

}  // namespace
