// One program per folder: the lock on the folder, its end with the process, and the call that
// brings the holder to the front.
#include "platform/system/FolderLock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/system/PinnedFolder.h"
#include "tests/support/TempFolder.h"

namespace {

int OpenFolder(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

TEST(FolderLock, OneHolderPerFolderUntilItsDescriptorCloses) {
  TTempFolder temp, other;
  const int first = OpenFolder(temp.Path());
  const int second = OpenFolder(temp.Path());
  const int elsewhere = OpenFolder(other.Path());
  EXPECT_EQ(LockFolder(first), TFolderLock::Locked);
  EXPECT_EQ(LockFolder(second), TFolderLock::HeldByAnother);
  EXPECT_EQ(LockFolder(elsewhere), TFolderLock::Locked);
  ::close(first);
  EXPECT_EQ(LockFolder(second), TFolderLock::Locked);
  ::close(second);
  ::close(elsewhere);
  EXPECT_EQ(LockFolder(-1), TFolderLock::Unavailable);
  // Nothing was created in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()), {}), 0);
}

TEST(FolderLock, AKilledHolderLeavesTheFolderFree) {
  TTempFolder temp;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const char answer = LockFolder(OpenFolder(temp.Path())) == TFolderLock::Locked ? 'y' : 'n';
    if (::write(ready[1], &answer, 1) != 1) ::_exit(2);
    ::pause();
    ::_exit(0);
  }
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  const int mine = OpenFolder(temp.Path());
  EXPECT_EQ(LockFolder(mine), TFolderLock::HeldByAnother);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(LockFolder(mine), TFolderLock::Locked);
  ::close(mine);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(FolderLock, ACallReachesTheHolderOfThatFolderOnly) {
  TTempFolder temp, other;
  const TPinnedFolder folder(temp.Path()), otherFolder(other.Path());
  EXPECT_FALSE(CallFolderHolder(folder.Descriptor()));  // nobody listens yet

  std::atomic<int> calls{0};
  {
    TFolderHolderLine line(folder.Descriptor(), [&] { ++calls; });
    ASSERT_TRUE(line.Listening());
    // A second line on the same folder cannot take the name.
    EXPECT_FALSE(TFolderHolderLine(folder.Descriptor(), [] {}).Listening());
    EXPECT_TRUE(CallFolderHolder(folder.Descriptor()));
    EXPECT_TRUE(CallFolderHolder(folder.Descriptor()));
    EXPECT_FALSE(CallFolderHolder(otherFolder.Descriptor()));
    EXPECT_FALSE(CallFolderHolder(-1));
    for (int i = 0; i < 500 && calls < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(CallFolderHolder(folder.Descriptor()));  // the line closed with its owner
}

}  // namespace
