/*
 * Exercises path joining and the folder listing helpers, the latter on a small real tree in the
 * system's temporary folder. The fixture builds that tree afresh before each test and deletes it
 * afterwards, so a test may add entries without disturbing the next. ListFiles replaces what the
 * list held and gives full paths, while ListFolders appends bare names, and the expected counts
 * rest on that difference.
 */
#include "pictures/Util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(JoinPath, JoinsWithOneSlashUnlessOneIsThere) {
  struct Case {
    const char* folder;
    const char* name;
    const char* joined;
  };
  // These cases take no slash away: where both sides bring one, both stay, and an empty side adds
  // none.
  const Case cases[] = {
      {"/prog/", "Images", "/prog/Images"},
      {"/prog", "Images", "/prog/Images"},
      {"/prog/", "/Images", "/prog//Images"},
      {"/prog", "/Images", "/prog/Images"},
      {"", "x", "x"},
      {"/prog", "", "/prog"},
      {"", "", ""},
      {"/prog", "Images/Image1.bmp", "/prog/Images/Image1.bmp"},
  };
  for (const Case& c : cases) EXPECT_EQ(JoinPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
}

class FolderListing : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time out of each other's tree.
    root = fs::temp_directory_path() / ("util_test_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Sub");
    fs::create_directories(root / "Other");
    std::ofstream(root / "a.bmp") << "x";
    std::ofstream(root / "Mixed.Png") << "x";
  }
  void TearDown() override { fs::remove_all(root); }
  std::vector<std::string> Sorted(const TStringList& list) {
    std::vector<std::string> lines(list.begin(), list.end());
    std::sort(lines.begin(), lines.end());
    return lines;
  }
  fs::path root;
};

TEST_F(FolderListing, ListFilesGivesFullPathsOfFilesOnlyInTheirRealSpelling) {
  TStringList list;
  // The count of 2 below shows that this line is dropped, not added to.
  list.Add("stale");
  EXPECT_EQ(ListFiles(root.string(), "*.*", &list), 2);
  EXPECT_EQ(Sorted(list), (std::vector<std::string>{root.string() + "/Mixed.Png", root.string() + "/a.bmp"}));
  EXPECT_EQ(ListFiles(root.string(), "*.bmp", &list), 1);
  // One entry is left from the call above, so an empty list shows that a missing folder clears it
  // too.
  EXPECT_EQ(ListFiles((root / "missing").string(), "*.*", &list), 0);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(ListFiles(root.string(), "*.*", nullptr), 0);
}

TEST_F(FolderListing, ListFoldersAppendsNamesAndReportsTheFolder) {
  TStringList list;
  EXPECT_TRUE(ListFolders(root.string(), "*.*", &list));
  EXPECT_TRUE(ListFolders(root.string(), "*.*", &list));
  EXPECT_EQ(Sorted(list), (std::vector<std::string>{"Other", "Other", "Sub", "Sub"}));
  list.Add("kept");
  EXPECT_FALSE(ListFolders((root / "missing").string(), "*.*", &list));
  // Four names from the two listings and the one added by hand: the failed call changed nothing.
  EXPECT_EQ(list.Count(), 5);
}

TEST_F(FolderListing, FolderExistsOnlyForFolders) {
  EXPECT_TRUE(FolderExists(root.string()));
  EXPECT_TRUE(FolderExists((root / "Sub").string()));
  EXPECT_FALSE(FolderExists((root / "a.bmp").string()));
  EXPECT_FALSE(FolderExists((root / "missing").string()));
  EXPECT_FALSE(FolderExists(""));
}

// Listings must not depend on the order the file system keeps: pages built from them look the
// same on every run, whatever the spelling of the names.
TEST_F(FolderListing, ListingsComeInNameOrderIgnoringCase) {
  for (const char* name : {"b.png", "A2.bmp", "c.PNG", "a10.bmp", "B.bmp", "_x.bmp"}) std::ofstream(root / name) << "x";
  for (const char* name : {"page2", "Page1", "apple", "Zoo"}) fs::create_directories(root / name);
  TStringList files;
  ListFiles(root.string(), "*.*", &files);
  std::vector<std::string> names;
  for (const std::string& path : files) names.push_back(path.substr(root.string().size() + 1));
  // Names compare as if in lower case, where '_' sorts before the letters, and digits compare as
  // characters, so a10 comes before A2.
  EXPECT_EQ(names,
            (std::vector<std::string>{"_x.bmp", "a.bmp", "a10.bmp", "A2.bmp", "B.bmp", "b.png", "c.PNG", "Mixed.Png"}));
  TStringList folders;
  ListFolders(root.string(), "*.*", &folders);
  EXPECT_EQ(std::vector<std::string>(folders.begin(), folders.end()),
            (std::vector<std::string>{"apple", "Other", "Page1", "page2", "Sub", "Zoo"}));
}
