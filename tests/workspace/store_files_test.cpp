// The picture files beside the program as the main window uses them: the working picture kept
// from run to run, damaged files skipped without harm, the thumbnails loaded and saved. The
// store's own work on the files is tested on its own (tests/pictures).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pictures/PictureRules.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/ImageList.h"
#include "platform/system/Files.h"
#include "platform/ui/Application.h"
#include "tests/workspace/main_window_support.h"
#include "workspace/GalleryRows.h"

namespace {

class TStoreFilesTest : public TMainWindowTest {
 protected:
  void SaveColouredBitmap(const std::string& name, int width, int height, TColor color) const {
    TBitmap b(width, height);
    b.Canvas().Brush.Color = color;
    b.Canvas().FillRect(b.BoundsRect());
    b.SaveToFile(InFolder(name));
  }
  std::vector<std::string> FolderEntries(const std::string& name) const {
    std::vector<std::string> entries;
    for (const auto& e : std::filesystem::directory_iterator(Folder / name)) entries.push_back(e.path().filename());
    std::sort(entries.begin(), entries.end());
    return entries;
  }
  TColor ThumbImageColour(int index) const {
    TBitmap image;
    FormTikoDaub->ImageListPict()->GetBitmap(index, image);
    return image.Canvas().Pixels(34, 27);
  }
};

TEST_F(TStoreFilesTest, DrawingSurvivesFromOneRunToTheNext) {
  StartEnabled();
  FormTikoDaub->DrawBitmap()->Canvas().Brush.Color = clGreen;
  FormTikoDaub->DrawBitmap()->Canvas().FillRect(Rect(10, 20, 30, 40));
  PressKey(VK_ESCAPE, ssShift);
  ASSERT_TRUE(Application->Terminated());

  // The next run.
  TearDown();
  SetUp();
  StartEnabled();
  TFormTikoDaub& f = *FormTikoDaub;
  EXPECT_EQ(f.DrawBitmap()->Canvas().Pixels(10, 20), clGreen);
  EXPECT_EQ(f.DrawBitmap()->Canvas().Pixels(29, 39), clGreen);
  EXPECT_EQ(f.DrawBitmap()->Canvas().Pixels(30, 40), clWhite);
  EXPECT_EQ(f.UndoBitmap()->Canvas().Pixels(10, 20), clGreen);
  EXPECT_EQ(ShownAt(f.PaintBox(), 15, 25), clGreen);
}

TEST_F(TStoreFilesTest, DrawingOfAnotherScreenSizeLoadsAtItsOwnSize) {
  SaveColouredBitmap("Picture.bmp", 400, 300, clYellow);
  StartEnabled();
  EXPECT_EQ(FormTikoDaub->DrawBitmap()->Width(), 400);
  EXPECT_EQ(FormTikoDaub->DrawBitmap()->Height(), 300);
  EXPECT_EQ(FormTikoDaub->UndoBitmap()->Width(), 400);
  EXPECT_EQ(FormTikoDaub->UndoBitmap()->Height(), 300);
  EXPECT_EQ(FormTikoDaub->DrawBitmap()->Canvas().Pixels(399, 299), clYellow);
}

// A damaged working picture: the program starts blank, and the file stays as it was until the
// next close writes the new drawing over it.
TEST_F(TStoreFilesTest, DamagedPictureIsSkippedAndKeptUntilTheNextClose) {
  const std::string bad = std::string(TD_FIXTURES) + "/bmp/bad/";
  const std::string damaged[] = {
      bad + "truncated_pixels.bmp",
      bad + "huge_claim_tiny_data.bmp",
      bad + "absurd_width.bmp",
      bad + "absurd_height.bmp",
      bad + "empty.bmp",
      bad + "bad_magic.bmp",
  };
  auto check = [&](const std::string& label, const std::string& bytes) {
    SCOPED_TRACE(label);
    Folder.Write("Picture.bmp", bytes);
    StartEnabled();
    TFormTikoDaub& f = *FormTikoDaub;
    EXPECT_EQ(f.DrawBitmap()->Width(), DrawingWidth);
    EXPECT_EQ(f.DrawBitmap()->Height(), DrawingHeight);
    EXPECT_EQ(f.DrawBitmap()->Canvas().Pixels(430, 350), clWhite);
    EXPECT_EQ(f.UndoBitmap()->Width(), DrawingWidth);
    EXPECT_EQ(f.UndoBitmap()->Canvas().Pixels(430, 350), clWhite);
    EXPECT_EQ(Folder.Read("Picture.bmp"), bytes);
    PressKey(VK_ESCAPE, ssShift);
    TBitmap saved;
    saved.LoadFromFile(InFolder("Picture.bmp"));
    EXPECT_EQ(saved.Width(), DrawingWidth);
    TearDown();
    SetUp();
  };
  for (const std::string& path : damaged) {
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    check(path, std::string(std::istreambuf_iterator<char>(in), {}));
  }
  check("text", "This is not a picture at all.\n");
  check("PNG signature", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, '\0'));
}

TEST_F(TStoreFilesTest, FolderNamedPictureIsSkipped) {
  std::filesystem::create_directory(Folder / "Picture.bmp");
  StartEnabled();
  EXPECT_EQ(FormTikoDaub->DrawBitmap()->Width(), DrawingWidth);
  EXPECT_EQ(FormTikoDaub->DrawBitmap()->Canvas().Pixels(0, 0), clWhite);
}

TEST_F(TStoreFilesTest, FailedSaveLeavesThePreviousPictureWhole) {
  SaveColouredBitmap("Picture.bmp", 40, 30, clBlue);
  const std::string before = Folder.Read("Picture.bmp");
  StartEnabled();
  // A bitmap without area cannot be written: the save fails part-way and is swallowed.
  FormTikoDaub->DrawBitmap()->SetSize(0, 0);
  EXPECT_FALSE(FormTikoDaub->PictureStore()->SavePicture("Picture.bmp", *FormTikoDaub->DrawBitmap()));
  EXPECT_EQ(Folder.Read("Picture.bmp"), before);
  EXPECT_EQ(FolderEntries(""), (std::vector<std::string>{"Picture.bmp"}));
}

TEST_F(TStoreFilesTest, ThumbnailsAreSavedOnCloseOnlyWhenImagesExists) {
  StartEnabled();
  PressKey(VK_ESCAPE, ssShift);
  EXPECT_TRUE(FileExists(InFolder("Picture.bmp")));
  EXPECT_FALSE(DirectoryExists(InFolder("Images")));  // the program creates no folder
  TearDown();
  SetUp();

  MakeImagesFolder();
  StartEnabled();
  TBitmap red(ThumbWidth, ThumbHeight);
  red.Canvas().Brush.Color = clRed;
  red.Canvas().FillRect(red.BoundsRect());
  FormTikoDaub->ImageListPict()->Replace(SlotImageIndex(2), red);
  PressKey(VK_ESCAPE, ssShift);
  EXPECT_EQ(FolderEntries("Images"),
            (std::vector<std::string>{"Thumb1.bmp", "Thumb2.bmp", "Thumb3.bmp", "Thumb4.bmp", "Thumb5.bmp"}));
  for (int slot = 1; slot <= 5; ++slot) {
    TBitmap thumb;
    thumb.LoadFromFile(InFolder("Images/Thumb" + std::to_string(slot) + ".bmp"));
    EXPECT_EQ(thumb.Width(), 68);
    EXPECT_EQ(thumb.Height(), 54);
    EXPECT_EQ(thumb.Canvas().Pixels(30, 30), slot == 2 ? clRed : clWhite) << "slot " << slot;
  }
}

// A thumbnail written for its slot's picture carries that picture's modification time.
TEST_F(TStoreFilesTest, ThumbnailsLoadOnShowEachOnItsOwn) {
  MakeImagesFolder();
  const auto stamp = [&](int slot) {
    const std::string n = std::to_string(slot);
    ASSERT_TRUE(SetFileModifiedTime(InFolder("Images/Thumb" + n + ".bmp"),
                                    *FileModifiedTime(InFolder("Images/Image" + n + ".bmp"))));
  };
  SaveColouredBitmap("Images/Image2.bmp", 200, 150, clBlue);
  SaveColouredBitmap("Images/Thumb2.bmp", 68, 54, clRed);
  stamp(2);
  Folder.Write("Images/Image3.bmp", "damaged");
  Folder.Write("Images/Thumb3.bmp", "damaged");
  stamp(3);
  SaveColouredBitmap("Images/Thumb4.bmp", 68, 54, clYellow);  // its slot has no picture
  SaveColouredBitmap("Images/Image5.bmp", 200, 150, clBlue);
  SaveColouredBitmap("Images/Thumb5.bmp", 68, 54, clLime);
  stamp(5);
  CreateMainWindow();
  ShowMainWindow();
  EXPECT_EQ(FormTikoDaub->ImageListPict()->Count(), 8);
  EXPECT_EQ(ThumbImageColour(3), clWhite);  // slot 1: no file
  EXPECT_EQ(ThumbImageColour(4), clRed);    // slot 2: the thumbnail file itself
  EXPECT_EQ(ThumbImageColour(5), clWhite);  // slot 3: damaged, skipped
  EXPECT_EQ(ThumbImageColour(6), clWhite);  // slot 4: no picture, so no thumbnail
  EXPECT_EQ(ThumbImageColour(7), clLime);   // slot 5
  EXPECT_NE(ThumbImageColour(0), clWhite);  // the menu's own images stay
}

// A thumbnail that is missing or was not made from its slot's picture as it is now (a run that
// ended between the two, or while the slots moved down) is made again from the picture at start
// and written, so that a clean close no longer writes a wrong one back.
TEST_F(TStoreFilesTest, MissingOrStaleThumbnailsAreMadeAgainFromTheirPictures) {
  MakeImagesFolder();
  SaveColouredBitmap("Images/Image1.bmp", 200, 150, clRed);
  SaveColouredBitmap("Images/Image2.bmp", 200, 150, clGreen);
  SaveColouredBitmap("Images/Thumb2.bmp", 68, 54, clRed);  // the neighbour's, made at another time
  ASSERT_TRUE(SetFileModifiedTime(InFolder("Images/Thumb2.bmp"),
                                  *FileModifiedTime(InFolder("Images/Image2.bmp")) - 1'000'000'000));
  CreateMainWindow();
  ShowMainWindow();
  EXPECT_EQ(ThumbImageColour(3), clRed);
  EXPECT_EQ(ThumbImageColour(4), clGreen);
  for (int slot : {1, 2}) {
    const std::string n = std::to_string(slot);
    TBitmap thumb;
    thumb.LoadFromFile(InFolder("Images/Thumb" + n + ".bmp"));
    EXPECT_EQ(thumb.Canvas().Pixels(34, 27), slot == 1 ? clRed : clGreen) << slot;
    EXPECT_EQ(FileModifiedTime(InFolder("Images/Thumb" + n + ".bmp")),
              FileModifiedTime(InFolder("Images/Image" + n + ".bmp")));
  }
}

TEST_F(TStoreFilesTest, FittedPictureIsCentredInTheBitmap) {
  SaveColouredBitmap("wide.bmp", 200, 100, clRed);
  CreateMainWindow();
  for (bool copyPixels : {false, true}) {
    SCOPED_TRACE(copyPixels);
    TBitmap box(96, 96);
    FormTikoDaub->LoadFittedPicture(InFolder("wide.bmp"), box, copyPixels);
    EXPECT_EQ(box.Canvas().Pixels(48, 23), clWhite);
    EXPECT_EQ(box.Canvas().Pixels(0, 24), clRed);
    EXPECT_EQ(box.Canvas().Pixels(95, 71), clRed);
    EXPECT_EQ(box.Canvas().Pixels(48, 72), clWhite);
  }
}

TEST_F(TStoreFilesTest, FittedPictureErrorsGoToTheCaller) {
  CreateMainWindow();
  TBitmap box(96, 96);
  EXPECT_THROW(FormTikoDaub->LoadFittedPicture(InFolder("missing.bmp"), box, false), EGraphicError);
  Folder.Write("bad.bmp", "not a picture");
  EXPECT_THROW(FormTikoDaub->LoadFittedPicture(InFolder("bad.bmp"), box, true), EGraphicError);
}

}  // namespace
