// The picture store's work on a program folder of its own: the slot files moving down by one, a
// store that cannot be written leaving the gallery whole, thumbnails that do not belong to their
// pictures made again, and unreadable pictures moved aside before anything is saved over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "pictures/Album.h"
#include "pictures/PictureKey.h"
#include "pictures/PictureRules.h"
#include "pictures/PictureStore.h"
#include "pictures/Util.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/system/Files.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempFolder.h"

namespace {

class TPictureStoreFilesTest : public ::testing::Test {
 protected:
  TTempFolder Folder;
  TPictureStore Store{Folder.Path()};

  void MakeImagesFolder() const { std::filesystem::create_directory(Folder / ImagesFolderName); }
  // bitmap filled with colour.
  static TBitmap& Paint(TBitmap& bitmap, TColor colour) {
    bitmap.Canvas().Brush.Color = colour;
    bitmap.Canvas().FillRect(bitmap.BoundsRect());
    return bitmap;
  }
  void SaveColoured(const std::string& name, TColor colour, int width = 40, int height = 30) const {
    TBitmap picture(width, height);
    Paint(picture, colour).SaveToFile(Folder / name);
  }
  // The colour in the middle of a picture file; clNone when it is missing or does not load.
  TColor FileColour(const std::string& name) const {
    TBitmap picture;
    try {
      picture.LoadFromFile(Folder / name);
    } catch (const std::exception&) {
      return clNone;
    }
    return picture.Canvas().Pixels(picture.Width() / 2, picture.Height() / 2);
  }
  std::vector<TColor> SlotColours() const {
    std::vector<TColor> colours;
    for (int slot = 1; slot <= GallerySlotCount; ++slot) colours.push_back(FileColour(SlotPictureName(slot)));
    return colours;
  }
  std::vector<std::string> Entries(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder / folder))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Whether slot's thumbnail file carries its picture's modification time.
  bool ThumbStamped(int slot) const {
    const auto picture = FileModifiedTime(Folder / SlotPictureName(slot));
    return picture && FileModifiedTime(Folder / SlotThumbName(slot)) == picture;
  }
  void Stamp(int slot, std::int64_t offset = 0) const {
    ASSERT_TRUE(
        SetFileModifiedTime(Folder / SlotThumbName(slot), *FileModifiedTime(Folder / SlotPictureName(slot)) + offset));
  }
  // The album in the program folder, once everything handed to it is written.
  void OpenAlbum() { Store.OpenAlbum(Folder / "Album"); }
  int AlbumPictures() {
    EXPECT_TRUE(Store.Album()->Finish(std::chrono::seconds(20)));
    return FolderExists(Folder / "Album") ? static_cast<int>(Entries("Album").size()) : 0;
  }
};

TEST_F(TPictureStoreFilesTest, ShiftingSlotFilesMakesRoomForSlotOneAndKeepsGaps) {
  OpenAlbum();
  struct TCase {
    std::vector<int> Present;
    std::vector<std::string> After;  // the slot files afterwards with the slot they came from
  };
  const TCase cases[] = {
      {{1, 2, 3, 4, 5}, {"Image2.bmp=1", "Image3.bmp=2", "Image4.bmp=3", "Image5.bmp=4", "Kept=5"}},
      {{1, 3, 5}, {"Image2.bmp=1", "Image4.bmp=3", "Kept=5"}},
      {{2, 4}, {"Image3.bmp=2", "Image5.bmp=4"}},
      {{5}, {"Kept=5"}},
      {{}, {}},
  };
  for (const TCase& c : cases) {
    std::filesystem::remove_all(Folder / ImagesFolderName);
    MakeImagesFolder();
    for (int n : c.Present) Folder.Write(SlotPictureName(n), std::to_string(n));
    EXPECT_TRUE(Store.ShiftSlotFiles());
    // Slot 5's file leaves the gallery for the album; one the album cannot read stays beside
    // the slots under a name of its own.
    Store.Album()->Finish(std::chrono::seconds(10));
    std::vector<std::string> after;
    for (const std::string& name : Entries(ImagesFolderName))
      after.push_back((name.starts_with("Kept ") ? "Kept" : name) + "=" +
                      Folder.Read(JoinPath(ImagesFolderName, name)));
    EXPECT_EQ(after, c.After);
  }
}

TEST_F(TPictureStoreFilesTest, ShiftingWithoutImagesFolderDoesNothing) {
  EXPECT_TRUE(Store.ShiftSlotFiles());
  EXPECT_FALSE(FolderExists(Folder / ImagesFolderName));
}

// A shift the file system stops half way (slot 1's file cannot take slot 2's name, a folder
// stands there) is undone: every slot holds what it held, nothing waits aside.
TEST_F(TPictureStoreFilesTest, AShiftStoppedHalfWayPutsEverySlotBack) {
  OpenAlbum();
  MakeImagesFolder();
  for (int n : {1, 3, 4, 5}) Folder.Write(SlotPictureName(n), std::to_string(n));
  std::filesystem::create_directory(Folder / SlotPictureName(2));
  Folder.Write(JoinPath(SlotPictureName(2), "inside"), "");
  EXPECT_FALSE(Store.ShiftSlotFiles());
  for (int n : {1, 3, 4, 5}) EXPECT_EQ(Folder.Read(SlotPictureName(n)), std::to_string(n)) << n;
  EXPECT_EQ(Entries(ImagesFolderName),
            (std::vector<std::string>{"Image1.bmp", "Image2.bmp", "Image3.bmp", "Image4.bmp", "Image5.bmp"}));
  EXPECT_EQ(AlbumPictures(), 0);
}

TEST_F(TPictureStoreFilesTest, StoringAsNewPutsTheDrawingFirstAndHandsTheLastToTheAlbum) {
  OpenAlbum();
  MakeImagesFolder();
  const std::vector<TColor> old = {clRed, clLime, clBlue, clYellow, clFuchsia};
  for (int slot = 1; slot <= GallerySlotCount; ++slot) SaveColoured(SlotPictureName(slot), old[slot - 1]);
  TBitmap drawing(200, 150);
  Paint(drawing, clAqua);
  TBitmap thumb;
  ASSERT_TRUE(Store.StoreAsNewSlotFiles(drawing, thumb));
  EXPECT_EQ(SlotColours(), (std::vector<TColor>{clAqua, clRed, clLime, clBlue, clYellow}));
  EXPECT_EQ(thumb.Width(), ThumbWidth);
  EXPECT_EQ(thumb.Height(), ThumbHeight);
  EXPECT_EQ(thumb.Canvas().Pixels(ThumbWidth / 2, ThumbHeight / 2), clAqua);
  EXPECT_EQ(FileColour(SlotThumbName(1)), clAqua);
  EXPECT_TRUE(ThumbStamped(1));
  // The stored drawing and the picture pushed out of the gallery; nothing waits beside the slots.
  EXPECT_EQ(AlbumPictures(), 2);
  EXPECT_EQ(Entries(ImagesFolderName), (std::vector<std::string>{"Image1.bmp", "Image2.bmp", "Image3.bmp", "Image4.bmp",
                                                                 "Image5.bmp", "Thumb1.bmp"}));
}

// A full disk: nothing can be written, so nothing moves. Storing as new leaves the folder exactly
// as it was; storing into a slot leaves every slot file as it was (the picture it would have
// replaced was handed to the album first, and waits beside the slots while the album cannot be
// written).
TEST_F(TPictureStoreFilesTest, AStoreThatCannotBeWrittenLeavesTheGalleryWhole) {
  OpenAlbum();
  MakeImagesFolder();
  const std::vector<TColor> old = {clRed, clLime, clBlue, clYellow, clFuchsia};
  for (int slot = 1; slot <= GallerySlotCount; ++slot) SaveColoured(SlotPictureName(slot), old[slot - 1]);
  const std::vector<std::string> entries = Entries(ImagesFolderName);
  TBitmap drawing(200, 150);
  Paint(drawing, clAqua);
  TBitmap thumb;
  {
    TFullDisk full;
    EXPECT_FALSE(Store.StoreAsNewSlotFiles(drawing, thumb));
    EXPECT_EQ(SlotColours(), old);
    EXPECT_EQ(Entries(ImagesFolderName), entries);
    EXPECT_FALSE(Store.StoreIntoSlot(3, drawing));
    EXPECT_EQ(SlotColours(), old);
    std::vector<std::string> slotFiles = Entries(ImagesFolderName);
    std::erase_if(slotFiles, [](const std::string& name) { return name.starts_with("Kept "); });
    EXPECT_EQ(slotFiles, entries);
    // The drawing was stored nowhere, so the album was not given it as a stored picture.
    EXPECT_FALSE(Store.Album()->Holds(PictureKey(drawing)));
  }
}

TEST_F(TPictureStoreFilesTest, StoringIntoASlotKeepsWhatItReplacedInTheAlbum) {
  OpenAlbum();
  MakeImagesFolder();
  SaveColoured(SlotPictureName(2), clRed);
  TBitmap drawing(40, 30);
  Paint(drawing, clBlue);
  ASSERT_TRUE(Store.StoreIntoSlot(2, drawing));
  EXPECT_EQ(FileColour(SlotPictureName(2)), clBlue);
  EXPECT_TRUE(Store.SlotHolds(2, drawing));
  EXPECT_EQ(AlbumPictures(), 2);  // the red picture written over, and the blue one stored
  // Stored again unchanged: the album has both already.
  ASSERT_TRUE(Store.StoreIntoSlot(2, drawing));
  EXPECT_EQ(AlbumPictures(), 2);
  EXPECT_EQ(Entries(ImagesFolderName), (std::vector<std::string>{"Image2.bmp"}));
}

TEST_F(TPictureStoreFilesTest, ASlotHoldsADrawingOfItsSizeAndColoursOnly) {
  MakeImagesFolder();
  SaveColoured(SlotPictureName(1), clRed);
  Folder.Write(SlotPictureName(2), "damaged");
  TBitmap same(40, 30);
  Paint(same, clRed);
  TBitmap changed(40, 30);
  Paint(changed, clRed);
  changed.Canvas().SetPixels(39, 29, clBlue);
  TBitmap larger(41, 30);
  Paint(larger, clRed);
  EXPECT_TRUE(Store.SlotHolds(1, same));
  EXPECT_FALSE(Store.SlotHolds(1, changed));
  EXPECT_FALSE(Store.SlotHolds(1, larger));
  EXPECT_FALSE(Store.SlotHolds(2, same));
  EXPECT_FALSE(Store.SlotHolds(3, same));
}

// A thumbnail is shown from its file only when the file carries its picture's time and loads;
// otherwise it is made again from the picture and written, stamped. A slot without a readable
// picture gives none, whatever thumbnail lies beside it.
TEST_F(TPictureStoreFilesTest, ThumbnailsThatDoNotBelongToTheirPicturesAreMadeAgain) {
  struct TCase {
    const char* Label;
    bool Picture;       // a readable green picture in the slot
    std::string Thumb;  // "red": a red thumbnail file, "damaged", or "" for none
    std::int64_t Offset;
    bool Loaded;
    TColor Shown;
  };
  const TCase cases[] = {
      {"fresh", true, "red", 0, true, clRed},
      {"older than its picture", true, "red", -1'000'000'000, true, clLime},
      {"newer than its picture", true, "red", 1'000'000'000, true, clLime},
      {"missing", true, "", 0, true, clLime},
      {"damaged", true, "damaged", 0, true, clLime},
      {"no picture", false, "red", 0, false, clNone},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    std::filesystem::remove_all(Folder / ImagesFolderName);
    MakeImagesFolder();
    if (c.Picture) SaveColoured(SlotPictureName(4), clLime, 200, 150);
    if (c.Thumb == "red") SaveColoured(SlotThumbName(4), clRed, ThumbWidth, ThumbHeight);
    if (c.Thumb == "damaged") Folder.Write(SlotThumbName(4), "damaged");
    if (c.Picture && !c.Thumb.empty()) Stamp(4, c.Offset);
    TBitmap thumb(ThumbWidth, ThumbHeight);
    EXPECT_EQ(Store.LoadSlotThumbnail(4, thumb), c.Loaded);
    if (!c.Loaded) continue;
    EXPECT_EQ(thumb.Canvas().Pixels(ThumbWidth / 2, ThumbHeight / 2), c.Shown);
    EXPECT_EQ(FileColour(SlotThumbName(4)), c.Shown);
    EXPECT_TRUE(ThumbStamped(4));
  }
  // A picture that does not load leaves the thumbnail as it was and writes none.
  Folder.Write(SlotPictureName(2), "damaged");
  TBitmap thumb(ThumbWidth, ThumbHeight);
  Paint(thumb, clYellow);
  EXPECT_FALSE(Store.LoadSlotThumbnail(2, thumb));
  EXPECT_EQ(thumb.Canvas().Pixels(0, 0), clYellow);
  EXPECT_FALSE(FileExists(Folder / SlotThumbName(2)));
}

TEST_F(TPictureStoreFilesTest, ThumbnailsAreWrittenOnlyIntoAnImagesFolder) {
  TBitmap thumb(ThumbWidth, ThumbHeight);
  Paint(thumb, clRed);
  Store.WriteSlotThumbnail(thumb, 1);
  EXPECT_FALSE(FolderExists(Folder / ImagesFolderName));  // the program makes no folder
  MakeImagesFolder();
  SaveColoured(SlotPictureName(1), clBlue);
  Store.WriteSlotThumbnail(thumb, 1);
  EXPECT_EQ(FileColour(SlotThumbName(1)), clRed);
  EXPECT_TRUE(ThumbStamped(1));
}

// A picture that does not load is moved aside before the first save over it, numbered after the
// copies already there, however many; none is ever replaced. One that loads again is not.
TEST_F(TPictureStoreFilesTest, UnreadablePicturesAreMovedAsideBeforeASaveOverThem) {
  struct TCase {
    std::vector<std::string> Earlier;  // copies already set aside
    std::string Next;                  // where the unreadable picture goes
  };
  const TCase cases[] = {
      {{}, "Picture.bmp.unreadable"},
      {{"Picture.bmp.unreadable"}, "Picture.bmp.unreadable.2"},
      {{"Picture.bmp.unreadable", "Picture.bmp.unreadable.2"}, "Picture.bmp.unreadable.3"},
      // A gap is filled: the names taken are what counts, not how many there are.
      {{"Picture.bmp.unreadable", "Picture.bmp.unreadable.3"}, "Picture.bmp.unreadable.2"},
  };
  TBitmap drawing(40, 30);
  Paint(drawing, clBlue);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Next);
    TTempFolder folder;
    TPictureStore store(folder.Path());
    for (const std::string& name : c.Earlier) folder.Write(name, "earlier " + name);
    folder.Write(WorkingPictureFileName, "damaged");
    TBitmap loaded(40, 30);
    Paint(loaded, clRed);
    EXPECT_EQ(store.LoadPicture(WorkingPictureFileName, loaded), TPictureStore::TLoaded::Unreadable);
    EXPECT_EQ(loaded.Canvas().Pixels(0, 0), clRed);  // left as it was
    EXPECT_TRUE(store.IsUnreadable(WorkingPictureFileName));
    ASSERT_TRUE(store.SavePicture(WorkingPictureFileName, drawing));
    EXPECT_EQ(folder.Read(c.Next), "damaged");
    for (const std::string& name : c.Earlier) EXPECT_EQ(folder.Read(name), "earlier " + name);
    EXPECT_FALSE(store.IsUnreadable(WorkingPictureFileName));
    // Saved again, the store's own picture is written over in place.
    ASSERT_TRUE(store.SavePicture(WorkingPictureFileName, drawing));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), c.Earlier.size() + 2);
  }
  // A picture that loads after all is no longer set aside.
  Folder.Write(WorkingPictureFileName, "damaged");
  TBitmap loaded;
  EXPECT_EQ(Store.LoadPicture(WorkingPictureFileName, loaded), TPictureStore::TLoaded::Unreadable);
  SaveColoured(WorkingPictureFileName, clRed);
  EXPECT_EQ(Store.LoadPicture(WorkingPictureFileName, loaded), TPictureStore::TLoaded::Loaded);
  ASSERT_TRUE(Store.SavePicture(WorkingPictureFileName, drawing));
  EXPECT_EQ(Entries(""), (std::vector<std::string>{WorkingPictureFileName}));
  EXPECT_EQ(Store.LoadPicture("Missing.bmp", loaded), TPictureStore::TLoaded::Missing);
}

// A save that fails leaves the file there whole, and a picture that cannot be moved aside is
// not saved over.
TEST_F(TPictureStoreFilesTest, AFailedSaveLeavesThePreviousPictureWhole) {
  SaveColoured(WorkingPictureFileName, clBlue);
  TBitmap drawing(200, 150);
  Paint(drawing, clRed);
  const std::string before = Folder.Read(WorkingPictureFileName);
  {
    TFullDisk full;
    EXPECT_FALSE(Store.SavePicture(WorkingPictureFileName, drawing));
  }
  EXPECT_EQ(Folder.Read(WorkingPictureFileName), before);
  EXPECT_EQ(Entries(""), (std::vector<std::string>{WorkingPictureFileName}));

  // An unreadable picture whose copy's name cannot be made (too long for the file system) is
  // never saved over.
  const std::string name(250, 'p');
  Folder.Write(name, "damaged");
  TBitmap loaded;
  ASSERT_EQ(Store.LoadPicture(name, loaded), TPictureStore::TLoaded::Unreadable);
  EXPECT_FALSE(Store.SavePicture(name, drawing));
  EXPECT_EQ(Folder.Read(name), "damaged");
  EXPECT_TRUE(Store.IsUnreadable(name));
}

}  // namespace
