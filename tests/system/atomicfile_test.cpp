#include "platform/system/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "platform/system/Files.h"
#include "platform/system/InOutError.h"
#include "tests/support/TempFolder.h"

namespace {

std::span<const unsigned char> Bytes(const char* text) {
  return {reinterpret_cast<const unsigned char*>(text), std::strlen(text)};
}

// Everything in the folder apart from "." and "..": no temporary file may be left behind.
std::size_t EntryCount(const TTempFolder& temp) { return FindEntries(temp / "*").size() - 2; }

TEST(AtomicFile, ReplacesTheFileAndKeepsItsPermissions) {
  TTempFolder temp;
  const std::string path = temp.Write("Picture.bmp", "old content that is longer");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  WriteFileAtomically(path, Bytes("new"));
  EXPECT_EQ(temp.Read("Picture.bmp"), "new");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(EntryCount(temp), 1u);

  WriteFileAtomically(temp / "Fresh.bmp", Bytes("made"));
  EXPECT_EQ(temp.Read("Fresh.bmp"), "made");
  ASSERT_EQ(::stat((temp / "Fresh.bmp").c_str(), &info), 0);
  EXPECT_NE(info.st_mode & 0600, 0u);
}

TEST(AtomicFile, AFailingWriterLeavesTheOldFileAndNoTemporaryFile) {
  TTempFolder temp;
  const std::string path = temp.Write("Picture.bmp", "old");
  auto halfThenFail = [](std::FILE* stream) {
    std::fputs("half of the new", stream);
    return false;
  };
  EXPECT_THROW(WriteFileAtomically(path, halfThenFail), EInOutError);
  EXPECT_EQ(temp.Read("Picture.bmp"), "old");
  EXPECT_EQ(EntryCount(temp), 1u);

  auto halfThenThrow = [](std::FILE* stream) -> bool {
    std::fputs("half", stream);
    throw std::logic_error("encoder failed");
  };
  EXPECT_THROW(WriteFileAtomically(path, halfThenThrow), std::logic_error);
  EXPECT_EQ(temp.Read("Picture.bmp"), "old");
  EXPECT_EQ(EntryCount(temp), 1u);
}

TEST(AtomicFile, FailuresOfTheFolderOrTheRenameRaiseAndKeepWhatWasThere) {
  TTempFolder temp;
  EXPECT_THROW(WriteFileAtomically(temp / "missing/Picture.bmp", Bytes("x")), EInOutError);
  // /proc takes no new files, not even from root.
  EXPECT_THROW(WriteFileAtomically("/proc/td-picture.bmp", Bytes("x")), EInOutError);

  // A folder in the target's place makes the final rename fail.
  ASSERT_EQ(::mkdir((temp / "Picture.bmp").c_str(), 0755), 0);
  temp.Write("Picture.bmp/inside", "kept");
  EXPECT_THROW(WriteFileAtomically(temp / "Picture.bmp", Bytes("x")), EInOutError);
  EXPECT_EQ(temp.Read("Picture.bmp/inside"), "kept");
  EXPECT_EQ(EntryCount(temp), 1u);
}

}  // namespace

namespace {

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The owner can always read back what was written, whatever the mode of the file replaced;
// others keep their right to read a replaced file, and never get more.
TEST(AtomicFile, WrittenFilesAreReadableAndWritableByTheirOwner) {
  struct TCase {
    mode_t before;
    mode_t after;
  };
  const TCase cases[] = {{0000, 0600}, {0200, 0600}, {0444, 0644}, {0640, 0640}, {0604, 0604},
                         {0755, 0644}, {0666, 0644}, {0622, 0600}, {04777, 0644}};
  for (const TCase& c : cases) {
    TTempFolder temp;
    const std::string path = temp.Write("Picture.bmp", "old");
    ASSERT_EQ(::chmod(path.c_str(), c.before), 0);
    WriteFileAtomically(path, Bytes("new"));
    EXPECT_EQ(ModeOf(path), c.after) << std::oct << c.before;
    EXPECT_EQ(temp.Read("Picture.bmp"), "new");
  }
}

// A link in the file's place is replaced by a file of the program's own: the mode of the link's
// target (writable by everyone here) is not passed on, and the target is left as it was.
TEST(AtomicFile, ALinkInThePlacePassesNoPermissionsOn) {
  TTempFolder temp;
  const std::string target = temp.Write("elsewhere.bmp", "theirs");
  ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
  const std::string path = temp / "Picture.bmp";
  ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
  WriteFileAtomically(path, Bytes("new"));
  struct stat info {};
  ASSERT_EQ(::lstat(path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 022, 0u) << std::oct << (info.st_mode & 07777);
  EXPECT_EQ(info.st_mode & 0600, 0600u);
  EXPECT_EQ(temp.Read("Picture.bmp"), "new");
  EXPECT_EQ(temp.Read("elsewhere.bmp"), "theirs");
  EXPECT_EQ(ModeOf(target), 0666u);
}

TEST(AtomicFile, StaleTemporaryFilesAreTheProgramsOwnOnly) {
  TTempFolder temp;
  const char* stale[] = {".Picture.bmp.saving-Ab12Cd", ".Thumb1.bmp.saving-000000", ".x.saving-zzzzzz"};
  const char* kept[] = {"Picture.bmp",
                        ".Picture.bmp.saving-abc",
                        ".Picture.bmp.saving-abcdefg",
                        ".hidden",
                        "Picture.bmp.saving-ABCDEF",
                        ".Picture.bmp.saving-AB_CDE",
                        ".Picture.bmp.XYZ123"};
  for (const char* name : stale) temp.Write(name, "half a picture");
  for (const char* name : kept) temp.Write(name, "keep");
  ASSERT_EQ(::mkdir((temp / ".Images.saving-ABCDEF").c_str(), 0755), 0);

  EXPECT_EQ(RemoveStaleTemporaryFiles(temp.Path()), 3);
  for (const char* name : stale) EXPECT_FALSE(FileExists(temp / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(FileExists(temp / name)) << name;
  EXPECT_TRUE(DirectoryExists(temp / ".Images.saving-ABCDEF"));
  EXPECT_EQ(RemoveStaleTemporaryFiles(temp / "missing"), 0);
}

// A killed save leaves its temporary file under a name the clean-up recognises.
TEST(AtomicFile, AnUnfinishedSaveIsRecognisedAsTemporary) {
  TTempFolder temp;
  std::string seen;
  WriteFileAtomically(temp / "Picture.bmp", [&](std::FILE*) {
    for (const TSearchEntry& e : FindEntries(temp / "*"))
      if (e.Name != "." && e.Name != "..") seen = e.Name;
    return true;
  });
  EXPECT_TRUE(IsTemporaryName(seen)) << seen;
  EXPECT_EQ(seen.rfind(TemporaryNamePrefix("Picture.bmp"), 0), 0u) << seen;
}

}  // namespace
