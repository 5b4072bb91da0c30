/*
 * Checks how SeedProgramFolder copies installed sample pictures into the user's folder and counts
 * the files it copied. Each test starts from the same four samples, changes one side or the other,
 * seeds and compares the count and the files. The central rule is that a sample is offered once: a
 * later run brings only samples that are new, whatever the user has since done with the earlier
 * ones.
 */
#include "platform/system/FolderSeeding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/Files.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Installed samples in "share", the user's program folder in "user"; "Clips" and "Bmps" are the
// sample folders.
class FolderSeedingTest : public testing::Test {
 protected:
  // Two samples lie one level deeper, in page folders, so a copy that did not descend would miss
  // them. "user" is made here because seeding into a missing target copies nothing.
  void SetUp() override {
    for (const char* folder : {"share/Clips", "share/Bmps/Page1", "share/Bmps/Page2", "user"})
      fs::create_directories(Root / folder);
    Root.Write("share/Clips/sun.png", "sun");
    Root.Write("share/Clips/tree.png", "tree");
    Root.Write("share/Bmps/Page1/House.bmp", "house");
    Root.Write("share/Bmps/Page2/Car.bmp", "car");
  }
  int Seed() { return SeedProgramFolder(Root / "share", Root / "user", SampleFolders); }
  const std::vector<std::string> SampleFolders{"Clips", "Bmps"};
  // True for files only; the tests ask fs::exists when a whole folder must be absent.
  bool UserHas(const std::string& name) { return FileExists(Root / ("user/" + name)); }
  TTempFolder Root;
};

TEST_F(FolderSeedingTest, AFreshFolderGetsEverySample) {
  EXPECT_EQ(Seed(), 4);
  EXPECT_EQ(Root.Read("user/Clips/sun.png"), "sun");
  EXPECT_EQ(Root.Read("user/Clips/tree.png"), "tree");
  EXPECT_EQ(Root.Read("user/Bmps/Page1/House.bmp"), "house");
  EXPECT_EQ(Root.Read("user/Bmps/Page2/Car.bmp"), "car");
  EXPECT_EQ(Seed(), 0);
  // Nothing but the samples lands in the picture folders: no scratch file is left behind.
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(Root / "user/Clips"), {}), 2);
}

TEST_F(FolderSeedingTest, LeavesTheUsersFilesAlone) {
  fs::create_directories(Root / "user/Clips");
  Root.Write("user/Clips/sun.png", "the child's own sun");
  Root.Write("user/Clips/cat.png", "cat");
  Root.Write("user/Picture.bmp", "drawing");

  // Of the four samples, sun.png finds its name taken and is skipped, which leaves three.
  EXPECT_EQ(Seed(), 3);
  EXPECT_EQ(Root.Read("user/Clips/sun.png"), "the child's own sun");
  EXPECT_EQ(Root.Read("user/Clips/cat.png"), "cat");
  EXPECT_EQ(Root.Read("user/Picture.bmp"), "drawing");
  EXPECT_TRUE(UserHas("Clips/tree.png"));
}

TEST_F(FolderSeedingTest, RemovedSamplesStayRemovedAndNewSamplesArrive) {
  // This first run has to come before the removals: only samples that were already delivered count
  // as removed by the user.
  ASSERT_EQ(Seed(), 4);
  fs::remove(Root / "user/Clips/sun.png");
  fs::remove_all(Root / "user/Bmps/Page2");
  // Changed contents do not make a removed sample new again.
  Root.Write("share/Clips/sun.png", "a newer sun");
  Root.Write("share/Clips/boat.png", "boat");
  fs::create_directories(Root / "share/Bmps/Page3");
  Root.Write("share/Bmps/Page3/Moon.bmp", "moon");

  // Only boat.png and Moon.bmp are new. The rewritten sun.png and the car from the removed page
  // stay away.
  EXPECT_EQ(Seed(), 2);
  EXPECT_FALSE(UserHas("Clips/sun.png"));
  EXPECT_FALSE(UserHas("Bmps/Page2/Car.bmp"));
  EXPECT_EQ(Root.Read("user/Clips/boat.png"), "boat");
  EXPECT_EQ(Root.Read("user/Bmps/Page3/Moon.bmp"), "moon");
}

TEST_F(FolderSeedingTest, CopiesOnlyThePictureFolders) {
  Root.Write("share/Picture.bmp", "not a sample");
  Root.Write("share/Clips/.hidden.png", "hidden");
  fs::create_directories(Root / "share/Images");
  Root.Write("share/Images/Image1.bmp", "not a sample");

  // The count stays at four: a file beside the sample folders, a hidden file inside one and a
  // folder that is not named all add nothing.
  EXPECT_EQ(Seed(), 4);
  EXPECT_FALSE(UserHas("Picture.bmp"));
  EXPECT_FALSE(UserHas("Clips/.hidden.png"));
  EXPECT_FALSE(fs::exists(Root / "user/Images"));
}

TEST_F(FolderSeedingTest, CopiesOnlyTheFoldersNamed) {
  // House.bmp and Car.bmp are the two; the samples in "Clips" wait until their folder is named.
  EXPECT_EQ(SeedProgramFolder(Root / "share", Root / "user", {"Bmps"}), 2);
  EXPECT_TRUE(UserHas("Bmps/Page1/House.bmp"));
  EXPECT_FALSE(fs::exists(Root / "user/Clips"));
  // A folder named later arrives then, and what came before is not copied again.
  EXPECT_EQ(Seed(), 2);
  EXPECT_EQ(Root.Read("user/Clips/sun.png"), "sun");
}

// Source and Target are relative to the test's root, and Name becomes part of the test's name.
struct TNoSeedCase {
  const char* Name;
  const char* Source;
  const char* Target;
};

class FolderSeedingNothing : public FolderSeedingTest, public testing::WithParamInterface<TNoSeedCase> {};

TEST_P(FolderSeedingNothing, CopiesNothing) {
  const TNoSeedCase& c = GetParam();
  // Written for every case, though only TargetIsAFile uses it as its target.
  Root.Write("plain", "a file");
  EXPECT_EQ(SeedProgramFolder(Root / c.Source, Root / c.Target, SampleFolders), 0);
  EXPECT_FALSE(UserHas("Clips/sun.png"));
  EXPECT_EQ(Root.Read("share/Clips/sun.png"), "sun");
  EXPECT_FALSE(fs::exists(Root / "share/.seeded"));
}

// SameFolder spells its target with a slash at the end, so comparing the two paths as text would
// take them for different folders.
INSTANTIATE_TEST_SUITE_P(Folders, FolderSeedingNothing,
                         testing::Values(TNoSeedCase{"SameFolder", "share", "share/"},
                                         TNoSeedCase{"MissingSource", "nothing", "user"},
                                         TNoSeedCase{"MissingTarget", "share", "nothing"},
                                         TNoSeedCase{"TargetIsAFile", "share", "plain"}),
                         [](const testing::TestParamInfo<TNoSeedCase>& info) { return std::string(info.param.Name); });

}  // namespace
