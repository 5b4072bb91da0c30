// A folder held open keeps taking the program's files when it is renamed or moved.
#include "platform/system/PinnedFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/system/AtomicFile.h"
#include "platform/system/Files.h"
#include "tests/support/TempFolder.h"

namespace {

// Views the text without copying it and leaves out the closing zero, so the text must outlive the
// span; the literals used here do.
std::span<const unsigned char> Bytes(const char* text) {
  return {reinterpret_cast<const unsigned char*>(text), std::strlen(text)};
}

TEST(PinnedFolder, FilesFollowTheFolderWhenItIsRenamedOrMoved) {
  TTempFolder temp;
  ASSERT_EQ(::mkdir((temp / "program").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((temp / "elsewhere").c_str(), 0755), 0);
  // Opened before the first rename. Everything below goes through this one object, which is never
  // told of the new names.
  const TPinnedFolder folder(temp / "program");
  ASSERT_TRUE(folder.Pinned());
  // File names are appended straight to Path(), so it must end in a slash.
  ASSERT_EQ(folder.Path().back(), '/');

  ASSERT_EQ(std::rename((temp / "program").c_str(), (temp / "renamed").c_str()), 0);
  WriteFileAtomically(folder.Path() + "Picture.bmp", Bytes("after the rename"));
  EXPECT_EQ(temp.Read("renamed/Picture.bmp"), "after the rename");

  // Picture.bmp travels along with the folder, so the next write replaces an existing file instead
  // of making a new one.
  ASSERT_EQ(std::rename((temp / "renamed").c_str(), (temp / "elsewhere/moved").c_str()), 0);
  WriteFileAtomically(folder.Path() + "Picture.bmp", Bytes("after the move"));
  EXPECT_EQ(temp.Read("elsewhere/moved/Picture.bmp"), "after the move");
  EXPECT_TRUE(FileExists(folder.Path() + "Picture.bmp"));
  EXPECT_FALSE(FileExists(temp / "program/Picture.bmp"));
  // A new folder under the old name is another folder.
  ASSERT_EQ(::mkdir((temp / "program").c_str(), 0755), 0);
  EXPECT_FALSE(FileExists(temp / "program/Picture.bmp"));
}

// Messages name a file by the folder's path as it is now, never by the descriptor link; other
// paths pass unchanged.
TEST(PinnedFolder, ShownPathsNameTheFolderWhereItLies) {
  TTempFolder temp;
  ASSERT_EQ(::mkdir((temp / "program").c_str(), 0755), 0);
  const TPinnedFolder folder(temp / "program");
  ASSERT_TRUE(folder.Pinned());
  // The temporary folder may itself be reached through a link, so the expected path is resolved
  // first; otherwise the comparison could fail on spelling alone.
  const std::string real = std::filesystem::canonical(temp.Path()).string() + "/";
  EXPECT_EQ(ShownPath(folder.Path() + "Picture.bmp"), real + "program/Picture.bmp");
  EXPECT_EQ(ShownPath(folder.Path()), real + "program/");
  ASSERT_EQ(std::rename((temp / "program").c_str(), (temp / "moved").c_str()), 0);
  EXPECT_EQ(ShownPath(folder.Path() + "Images/Image1.bmp"), real + "moved/Images/Image1.bmp");
  // The last two come close to a descriptor path but are none: one has no number after "fd/", the
  // other lies under "fdx". Matching on a loose prefix would alter them.
  for (const std::string& plain : {std::string("/home/someone/Picture.bmp"), std::string("relative/Picture.bmp"),
                                   std::string("/proc/self/fd/"), std::string("/proc/self/fdx/3/a")})
    EXPECT_EQ(ShownPath(plain), plain);
}

// Opening fails without an exception. The object then hands out the given path with a slash added,
// so callers can append names as usual, but files would not follow a rename.
TEST(PinnedFolder, AFolderThatCannotBeOpenedIsUsedByItsPath) {
  TTempFolder temp;
  const TPinnedFolder missing(temp / "missing");
  EXPECT_FALSE(missing.Pinned());
  EXPECT_EQ(missing.Descriptor(), -1);
  EXPECT_EQ(missing.Path(), temp / "missing/");
}

}  // namespace
