// The private fallback folder: found again at every start whatever the temporary folder holds,
// under /tmp when $TMPDIR names no folder, and written through the folder opened at the start.
#include "platform/system/FallbackFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/system/AtomicFile.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class FallbackFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* temporary = std::getenv("TMPDIR")) Saved = temporary;
    fs::create_directories(Root / "tmp");
    fs::create_directories(Root / "system");
    ::setenv("TMPDIR", (Root / "tmp").c_str(), 1);
  }
  void TearDown() override {
    CloseFallbackFolder();
    if (Saved.empty())
      ::unsetenv("TMPDIR");
    else
      ::setenv("TMPDIR", Saved.c_str(), 1);
  }
  std::string Own(const std::string& under) const { return Root / (under + "/tikodaub-" + std::to_string(::getuid())); }
  std::string System() const { return Root / "system"; }

  TTempFolder Root;
  std::string Saved;
};

std::span<const unsigned char> Bytes(const char* text) {
  return {reinterpret_cast<const unsigned char*>(text), std::strlen(text)};
}

// $TMPDIR set to something that is no folder (missing, a file, a relative path) leaves the
// fallback under the system's temporary folder, and the notice says so.
TEST_F(FallbackFolderTest, ATemporaryFolderThatIsNoFolderFallsBackToTheSystems) {
  Root.Write("file", "not a folder");
  for (const std::string& temporary : {Root / "missing", Root / "file", Root / "file/below", std::string("tmp")}) {
    SCOPED_TRACE(temporary);
    ::setenv("TMPDIR", temporary.c_str(), 1);
    std::string notice;
    EXPECT_EQ(PrivateFallbackFolder(System(), &notice), Own("system") + "/");
    EXPECT_NE(notice.find("TMPDIR (" + temporary + ") is not a folder"), std::string::npos) << notice;
    EXPECT_NE(notice.find(System()), std::string::npos) << notice;
  }
  ::setenv("TMPDIR", (Root / "tmp").c_str(), 1);
  std::string notice;
  EXPECT_EQ(PrivateFallbackFolder(System(), &notice), Own("tmp") + "/");
  EXPECT_EQ(notice, "");
  ::unsetenv("TMPDIR");
  EXPECT_EQ(PrivateFallbackFolder(System(), &notice), Own("system") + "/");
  EXPECT_EQ(notice, "");
}

// When the folder's own name is held by another user or by a link, the first alternative name
// that is the user's own is taken: the same at every start, so a drawing kept there comes back;
// the notice says where it is.
TEST_F(FallbackFolderTest, AnotherNameIsFoundAgainAtEveryStart) {
  const std::string own = Own("tmp");
  fs::create_directories(Root / "elsewhere");
  fs::create_directory_symlink(Root / "elsewhere", own);
  std::string notice;
  const std::string first = PrivateFallbackFolder(System(), &notice);
  EXPECT_EQ(first, own + ".1/");
  EXPECT_NE(notice.find("the fallback folder is " + own + ".1/"), std::string::npos) << notice;
  EXPECT_TRUE(fs::is_empty(Root / "elsewhere"));
  Root.Write("tmp/tikodaub-" + std::to_string(::getuid()) + ".1/Picture.bmp", "kept at the last end");
  EXPECT_EQ(PrivateFallbackFolder(System()), first);
  EXPECT_EQ(Root.Read("tmp/tikodaub-" + std::to_string(::getuid()) + ".1/Picture.bmp"), "kept at the last end");

  if (::geteuid() == 0) {
    // Another user's folders under the name and the first alternative.
    fs::remove(own);
    fs::create_directory(own);
    ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown((own + ".1").c_str(), 65534, 65534), 0);
    EXPECT_EQ(PrivateFallbackFolder(System()), own + ".2/");
    EXPECT_EQ(PrivateFallbackFolder(System()), own + ".2/");
    struct stat info {};
    ASSERT_EQ(::stat((own + ".2").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(info.st_uid, ::getuid());
  }
}

// What is written into the fallback folder goes into the folder opened at the start, even when
// its name was taken away and something else (a link to another folder) put in its place.
TEST_F(FallbackFolderTest, WritesGoIntoTheFolderOpenedAtTheStart) {
  EXPECT_EQ(OpenFallbackFolder(System()), "");
  const std::string own = Own("tmp");
  fs::rename(own, Root / "moved");
  fs::create_directories(Root / "elsewhere");
  fs::create_directory_symlink(Root / "elsewhere", own);
  const std::string folder = FallbackFolder();
  ASSERT_FALSE(folder.empty());
  WriteFileAtomically(folder + "Picture.bmp", Bytes("the drawing"));
  EXPECT_EQ(Root.Read("moved/Picture.bmp"), "the drawing");
  EXPECT_TRUE(fs::is_empty(Root / "elsewhere"));
}

}  // namespace
