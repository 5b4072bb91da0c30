// The album as the main window fills it: every stored picture once, slot 5's picture pushed out
// by "store as new", and the drawing before the clear button, a clip or an opened slot replaces
// it, when it holds strokes that are kept nowhere yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "pictures/Album.h"
#include "pictures/AlbumPlace.h"
#include "pictures/PictureKey.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Picture.h"
#include "platform/system/Files.h"
#include "platform/ui/SpeedButton.h"
#include "tests/workspace/gallery_support.h"

namespace {

class TAlbumWindowTest : public TGalleryTest {
 protected:
  // The album's pictures once everything handed over is written, as content keys, in name order.
  std::vector<TPictureKey> AlbumKeys() {
    EXPECT_TRUE(FormTikoDaub->PictureStore()->Album()->Finish(std::chrono::seconds(20)));
    std::vector<std::string> names;
    for (const TSearchEntry& entry : FindEntries(InFolder("Album"), "*"))
      if (!entry.IsDirectory) names.push_back(entry.Name);
    std::sort(names.begin(), names.end());
    std::vector<TPictureKey> keys;
    for (const std::string& name : names) {
      EXPECT_EQ(ExtractFileExt(name), ".png") << name;
      TPicture picture;
      picture.LoadFromFile(InFolder("Album/" + name));
      keys.push_back(PictureKey(*picture.Graphic()));
    }
    return keys;
  }
  TPictureKey DrawingKey() const { return PictureKey(*FormTikoDaub->DrawBitmap()); }
  static bool Has(const std::vector<TPictureKey>& keys, TPictureKey key) {
    return std::count(keys.begin(), keys.end(), key) == 1;
  }
};

TEST_F(TAlbumWindowTest, EightNewPicturesLeaveFiveInTheGalleryAndEightInTheAlbum) {
  std::vector<TPictureKey> drawn;
  for (int i = 0; i < 8; ++i) {
    Daub(i + 1);
    Scribble(i + 2);
    drawn.push_back(DrawingKey());
    Choose(StoreAsNewRow);
  }
  const std::vector<TPictureKey> album = AlbumKeys();
  EXPECT_EQ(album.size(), 8u);
  for (const TPictureKey key : drawn) EXPECT_TRUE(Has(album, key));
  // The three pushed out were in the album already: nothing waits beside the slots.
  EXPECT_EQ(ImagesEntries().size(), 10u);
  const std::vector<TColor> slots = SlotFileColours();
  EXPECT_EQ(slots.size(), 5u);
  EXPECT_EQ(std::count(slots.begin(), slots.end(), clNone), 0);
}

TEST_F(TAlbumWindowTest, AReplacedDrawingIsKeptOnceAndABlankOneNever) {
  // Cleared: kept; the blank sheet cleared again adds nothing.
  Daub(3);
  Scribble(5);
  const TPictureKey first = DrawingKey();
  Click(FormTikoDaub->BtnClear());
  Click(FormTikoDaub->BtnClear());
  EXPECT_EQ(AlbumKeys(), std::vector<TPictureKey>{first});

  // Opening a slot over a drawing: kept; the opened picture itself is in its slot already, so
  // opening another slot over it adds nothing.
  Daub(7);
  Choose(StoreRow);
  const TPictureKey stored = DrawingKey();
  Scribble(9);
  const TPictureKey second = DrawingKey();
  Choose(SlotRow(1));
  EXPECT_EQ(DrawingKey(), stored);
  // Undone, the same drawing opened over again adds nothing.
  Click(FormTikoDaub->BtnUndo());
  EXPECT_EQ(DrawingKey(), second);
  Choose(SlotRow(1));
  Choose(SlotRow(1));
  std::vector<TPictureKey> album = AlbumKeys();
  EXPECT_EQ(album.size(), 3u);
  EXPECT_TRUE(Has(album, first) && Has(album, stored) && Has(album, second));
}

// A picture stored in an earlier run is known from its slot: opened and replaced untouched, it
// is not kept again.
TEST_F(TAlbumWindowTest, APictureOfAnEarlierRunIsKnownFromItsSlot) {
  Daub(4);
  Scribble(6);
  FormTikoDaub->DrawBitmap()->SaveToFile(InFolder("Images/Image2.bmp"));
  Daub(0);
  Click(FormTikoDaub->BtnClear());  // kept: the daub is nowhere else
  EXPECT_EQ(AlbumKeys().size(), 1u);
  Choose(SlotRow(2));
  Click(FormTikoDaub->BtnClear());
  EXPECT_EQ(AlbumKeys().size(), 1u);
}

// Storing over a slot's picture that the album does not hold (from an earlier run) keeps it.
TEST_F(TAlbumWindowTest, APictureStoredOverIsKept) {
  Daub(4);
  Scribble(6);
  const TPictureKey old = DrawingKey();
  FormTikoDaub->DrawBitmap()->SaveToFile(InFolder("Images/Image1.bmp"));
  Daub(8);
  Choose(StoreRow);
  const std::vector<TPictureKey> album = AlbumKeys();
  EXPECT_EQ(album.size(), 2u);
  EXPECT_TRUE(Has(album, old) && Has(album, DrawingKey()));
  for (const std::string& name : ImagesEntries()) EXPECT_FALSE(name.starts_with("Kept ")) << name;
}

}  // namespace

namespace {

// A clip or page replacing the drawing keeps the drawing; a clip replaced untouched is not kept,
// one the child drew on is.
TEST_F(TAlbumWindowTest, AClipKeepsTheDrawingItReplaces) {
  TBitmap clip(40, 30);
  for (int y = 0; y < 30; ++y) std::fill_n(clip.ScanLine(y), 40, PixelFromColor(clBlue));
  const std::string clipFile = InFolder("clip.bmp");
  clip.SaveToFile(clipFile);

  Daub(2);
  const TPictureKey drawing = DrawingKey();
  FormTikoDaub->ApplyChosenPicture(clipFile);
  Click(FormTikoDaub->BtnUndo());  // the drawing is back, and chosen over again
  EXPECT_EQ(DrawingKey(), drawing);
  FormTikoDaub->ApplyChosenPicture(clipFile);
  FormTikoDaub->ApplyChosenPicture(clipFile);  // over the untouched clip
  FormTikoDaub->ApplyChosenPicture("");        // an empty page cell: a blank sheet
  EXPECT_EQ(AlbumKeys(), std::vector<TPictureKey>{drawing});

  FormTikoDaub->ApplyChosenPicture(clipFile);
  Scribble(3);
  const TPictureKey coloured = DrawingKey();
  FormTikoDaub->ApplyChosenPicture(clipFile);
  const std::vector<TPictureKey> album = AlbumKeys();
  EXPECT_EQ(album.size(), 2u);
  EXPECT_TRUE(Has(album, drawing) && Has(album, coloured));
}

}  // namespace
