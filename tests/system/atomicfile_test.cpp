#include "platform/system/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
