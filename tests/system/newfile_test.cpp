#include "platform/system/NewFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/system/Files.h"
#include "platform/system/InOutError.h"
#include "tests/support/TempFolder.h"

namespace {

std::string Choice(int attempt) { return attempt == 1 ? "pic.png" : "pic " + std::to_string(attempt) + ".png"; }

auto Writes(const char* text) {
  return [text](std::FILE* stream) { return std::fputs(text, stream) >= 0; };
}

// Names in the folder apart from "." and "..", sorted.
std::vector<std::string> Entries(const TTempFolder& temp) {
  std::vector<std::string> names;
  for (const TSearchEntry& entry : FindEntries(temp / "*"))
    if (entry.Name != "." && entry.Name != "..") names.push_back(entry.Name);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(NewFile, TakesTheFirstFreeNameAndNeverReplacesAFile) {
  TTempFolder temp;
  EXPECT_EQ(CreateNewFile(temp.Path(), Choice, Writes("one")), "pic.png");
  temp.Write("pic 2.png", "a parent's own file");
  EXPECT_EQ(CreateNewFile(temp.Path(), Choice, Writes("two")), "pic 3.png");
  EXPECT_EQ(temp.Read("pic.png"), "one");
  EXPECT_EQ(temp.Read("pic 2.png"), "a parent's own file");
  EXPECT_EQ(temp.Read("pic 3.png"), "two");
  EXPECT_EQ(Entries(temp), (std::vector<std::string>{"pic 2.png", "pic 3.png", "pic.png"}));

  struct stat info {};
  ASSERT_EQ(::stat((temp / "pic.png").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0600, 0600u);
  EXPECT_EQ(info.st_nlink, 1u);
}

TEST(NewFile, AFailureLeavesNothingBehind) {
  TTempFolder temp;
  auto halfThenFail = [](std::FILE* stream) {
    std::fputs("half a picture", stream);
    return false;
  };
  EXPECT_THROW(CreateNewFile(temp.Path(), Choice, halfThenFail), EInOutError);
  EXPECT_TRUE(Entries(temp).empty());

  // Every name taken: nothing is written under any of them, nothing is replaced.
  temp.Write("pic.png", "1");
  temp.Write("pic 2.png", "2");
  EXPECT_THROW(CreateNewFile(temp.Path(), Choice, Writes("x"), 2), EInOutError);
  EXPECT_EQ(Entries(temp), (std::vector<std::string>{"pic 2.png", "pic.png"}));
  EXPECT_EQ(temp.Read("pic.png"), "1");

  // A missing folder and a folder without the right to write are errors (the superuser may
  // write anyway, so that case is checked only for others).
  EXPECT_THROW(CreateNewFile(temp / "missing", Choice, Writes("x")), EInOutError);
  if (::geteuid() != 0) {
    std::filesystem::create_directory(temp / "locked");
    ::chmod((temp / "locked").c_str(), 0500);
    EXPECT_THROW(CreateNewFile(temp / "locked", Choice, Writes("x")), EInOutError);
  }
}

}  // namespace
