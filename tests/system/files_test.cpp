/*
 * Checks the file helpers against fixed tables and real folders. The mask and path tests hand over
 * strings and touch no disk, while the others work in a TTempFolder of their own, so no test
 * depends on what another left behind. Failure is expected as a plain result, false or an empty
 * list. Listings with several entries go through Sorted first, because a folder is read in no
 * promised order.
 */
#include "platform/system/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "tests/support/TempFolder.h"

namespace {

// "*.*" takes names without a dot too, such as "README", and "n*.*" takes "name", yet "*.bmp"
// still needs its dot and refuses "bmp". A "?" stands for exactly one character: "Image?.bmp"
// takes "Image1.bmp" but not "Image12.bmp". An empty mask does not match "x".
TEST(MatchesMask, WildcardsIgnoringCase) {
  // The last row, many a's against a mask of many stars that cannot match, would take very long in
  // a matcher that tries every split between the stars.
  struct TCase {
    const char* Name;
    const char* Mask;
    bool Matches;
  };
  // clang-format off
  const TCase cases[] = {
      {"a.bmp", "*.*", true},       {"README", "*.*", true},      {".", "*.*", true},
      {"..", "*.*", true},          {"a.bmp", "*.bmp", true},     {"A.BMP", "*.bmp", true},
      {"a.bmp", "*.BMP", true},     {"a.bmpx", "*.bmp", false},   {"a.png", "*.bmp", false},
      {"bmp", "*.bmp", false},      {"Image1.bmp", "Image?.bmp", true},
      {"Image12.bmp", "Image?.bmp", false},                       {"Clips", "Clips", true},
      {"clips", "CLIPS", true},     {"Clip", "Clips", false},     {"Clipss", "Clips", false},
      {"abc", "a*c", true},         {"ac", "a*c", true},          {"abcb", "a*c", false},
      {"aXbXc", "a*b*c", true},     {"x", "", false},             {"", "*", true},
      {"name", "n*.*", true},       {"other", "n*.*", false},     {"a.tar.gz", "*.gz", true},
      {"aaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*c", false},
  };
  // clang-format on
  for (const TCase& c : cases) EXPECT_EQ(MatchesMask(c.Name, c.Mask), c.Matches) << c.Name << " ~ " << c.Mask;
}

// The folder part keeps its slash, so folder and name joined give the path back. The extension
// starts at the last dot of the name alone: "a.tar.gz" gives ".gz", while the dot in
// "/opt/my.folder/file" gives none.
TEST(FilePathParts, SplitAtTheLastSlash) {
  struct TCase {
    const char* Path;
    const char* Folder;
    const char* Name;
    const char* Ext;
  };
  const TCase cases[] = {
      {"/opt/td/tikodaub", "/opt/td/", "tikodaub", ""},
      {"/opt/td/Images/Image1.bmp", "/opt/td/Images/", "Image1.bmp", ".bmp"},
      {"Picture.BMP", "", "Picture.BMP", ".BMP"},
      {"/opt/my.folder/file", "/opt/my.folder/", "file", ""},
      {"/opt/td/", "/opt/td/", "", ""},
      {"a.tar.gz", "", "a.tar.gz", ".gz"},
      {"/", "/", "", ""},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.Path), c.Folder) << c.Path;
    EXPECT_EQ(ExtractFileName(c.Path), c.Name) << c.Path;
    EXPECT_EQ(ExtractFileExt(c.Path), c.Ext) << c.Path;
  }
}

TEST(Files, ExistenceDistinguishesFilesAndFolders) {
  TTempFolder temp;
  const std::string file = temp.Write("a.bmp", "x");
  ASSERT_EQ(::mkdir((temp / "Sub").c_str(), 0755), 0);
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(temp / "Sub"));
  EXPECT_FALSE(FileExists(temp / "missing"));
  EXPECT_FALSE(FileExists(""));
  EXPECT_TRUE(DirectoryExists(temp / "Sub"));
  EXPECT_TRUE(DirectoryExists(temp / "Sub/"));
  EXPECT_FALSE(DirectoryExists(file));
  EXPECT_FALSE(DirectoryExists(temp / "missing"));

  // A folder is refused even though it is empty.
  EXPECT_FALSE(DeleteFile(temp / "Sub"));
  EXPECT_TRUE(DirectoryExists(temp / "Sub"));
  EXPECT_TRUE(DeleteFile(file));
  EXPECT_FALSE(FileExists(file));
  // Deleting a file that is already gone reports false, not success.
  EXPECT_FALSE(DeleteFile(file));
}

// The system's own rename would silently replace the target, so a refusal has to leave both
// contents as they were.
TEST(Files, RenameOntoAnExistingNameFailsAndKeepsBoth) {
  TTempFolder temp;
  temp.Write("Image4.bmp", "four");
  temp.Write("Image5.bmp", "five");
  EXPECT_FALSE(RenameFile(temp / "Image4.bmp", temp / "Image5.bmp"));
  EXPECT_EQ(temp.Read("Image4.bmp"), "four");
  EXPECT_EQ(temp.Read("Image5.bmp"), "five");

  // With the target gone the same call succeeds, so the existing name was the only obstacle.
  ASSERT_TRUE(DeleteFile(temp / "Image5.bmp"));
  EXPECT_TRUE(RenameFile(temp / "Image4.bmp", temp / "Image5.bmp"));
  EXPECT_FALSE(FileExists(temp / "Image4.bmp"));
  EXPECT_EQ(temp.Read("Image5.bmp"), "four");
  EXPECT_FALSE(RenameFile(temp / "missing.bmp", temp / "other.bmp"));
}

// Orders by byte value, so capitals come before small letters: "B.BMP" stands before "a.bmp".
// Expected lists must be written in that order.
std::vector<TSearchEntry> Sorted(std::vector<TSearchEntry> entries) {
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
  return entries;
}

TEST(FindEntries, ListsMatchingEntriesWithTheirKind) {
  TTempFolder temp;
  temp.Write("a.bmp", "x");
  temp.Write("B.BMP", "x");
  temp.Write("notes", "x");
  ASSERT_EQ(::mkdir((temp / "Sub").c_str(), 0755), 0);
  ASSERT_EQ(::symlink((temp / "Sub").c_str(), (temp / "Link").c_str()), 0);

  // The link counts as a folder because its target is one, and "." and ".." are listed like other
  // matching entries.
  const std::vector<TSearchEntry> all = {{".", true},   {"..", true},     {"B.BMP", false}, {"Link", true},
                                         {"Sub", true}, {"a.bmp", false}, {"notes", false}};
  EXPECT_EQ(Sorted(FindEntries(temp / "*.*")), all);
  EXPECT_EQ(Sorted(FindEntries(temp.Path(), "*")), all);
  EXPECT_EQ(Sorted(FindEntries(temp / "*.bmp")), (std::vector<TSearchEntry>{{"B.BMP", false}, {"a.bmp", false}}));
  EXPECT_EQ(FindEntries(temp / "*.png"), std::vector<TSearchEntry>{});
}

// The folder itself is the result, not its contents. With one entry at most, these lists need no
// sorting.
TEST(FindEntries, APatternWithoutWildcardsFindsThatEntry) {
  TTempFolder temp;
  ASSERT_EQ(::mkdir((temp / "Bmps").c_str(), 0755), 0);
  temp.Write("Picture.bmp", "x");
  EXPECT_EQ(FindEntries(temp / "Bmps"), (std::vector<TSearchEntry>{{"Bmps", true}}));
  EXPECT_EQ(FindEntries(temp / "Picture.bmp"), (std::vector<TSearchEntry>{{"Picture.bmp", false}}));
  EXPECT_EQ(FindEntries(temp / "missing"), std::vector<TSearchEntry>{});
  // A folder path ending in '/' names no entry, like a drive root.
  EXPECT_EQ(FindEntries(temp / "Bmps/"), std::vector<TSearchEntry>{});
  EXPECT_EQ(FindEntries("/"), std::vector<TSearchEntry>{});
  // A missing folder gives an empty list, the same as a folder without matches.
  EXPECT_EQ(FindEntries(temp / "missing/*.*"), std::vector<TSearchEntry>{});
}

}  // namespace
