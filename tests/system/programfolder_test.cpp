/*
 * Checks that the program folder is an absolute path ending in a slash, and that tests can replace
 * it.
 */
#include "platform/system/ProgramFolder.h"

#include <gtest/gtest.h>

#include "platform/system/Files.h"

namespace {

TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable) {
  const std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(FileExists(folder + "test_system"));
}

TEST(ProgramFolder, TestsCanOverrideIt) {
  const std::string real = ProgramFolder();
  SetProgramFolderForTesting("/tmp/td-program");
  EXPECT_EQ(ProgramFolder(), "/tmp/td-program/");
  SetProgramFolderForTesting("/tmp/other/");
  EXPECT_EQ(ProgramFolder(), "/tmp/other/");
  // An empty override brings back the real folder, so later tests in this process see it.
  SetProgramFolderForTesting("");
  EXPECT_EQ(ProgramFolder(), real);
}

}  // namespace
