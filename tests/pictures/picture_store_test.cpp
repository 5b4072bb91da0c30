// The picture store's layout: where the slot files lie, what the lower layers are told the
// picture folders are, and paths made in the program folder.
#include "pictures/PictureStore.h"

#include <gtest/gtest.h>

#include "platform/system/ProgramFolder.h"

namespace {

TEST(PictureStore, SlotPicturesAndThumbnailsLiveInImages) {
  EXPECT_EQ(SlotPictureName(1), "Images/Image1.bmp");
  EXPECT_EQ(SlotPictureName(GallerySlotCount), "Images/Image5.bmp");
  EXPECT_EQ(SlotThumbName(3), "Images/Thumb3.bmp");
  // Put aside beside the slots, hidden, under a name no slot has.
  EXPECT_EQ(SlotAsideName(), "Images/.Image5.aside.bmp");
}

// The folder choice makes the own folder and fills the sample folders: the gallery's folder must
// never be seeded with samples, and clip art and colouring pages must be.
TEST(PictureStore, TheFolderChoiceIsToldTheProgramsFolders) {
  const TPictureFolderNames names = ProgramPictureFolders();
  EXPECT_EQ(names.Own, ImagesFolderName);
  EXPECT_EQ(names.Samples, (std::vector<std::string>{ClipsFolderName, BmpsFolderName}));
}

TEST(PictureStore, NamesBecomePathsInTheProgramFolder) {
  SetProgramFolderForTesting("/kids/paint");
  EXPECT_EQ(InProgramFolder(WorkingPictureFileName), "/kids/paint/Picture.bmp");
  EXPECT_EQ(InProgramFolder(SlotThumbName(2)), "/kids/paint/Images/Thumb2.bmp");
  EXPECT_EQ(InProgramFolder(ClipsFolderName), "/kids/paint/Clips");
  SetProgramFolderForTesting("");
}

}  // namespace
