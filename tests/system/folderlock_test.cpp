// One program per folder: the lock on the folder, its end with the process, and the call that
// brings the holder to the front.
#include "platform/system/FolderLock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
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
  ReleaseFolder(first);
  ::close(first);
  EXPECT_EQ(LockFolder(second), TFolderLock::Locked);
  ReleaseFolder(second);
  ReleaseFolder(elsewhere);
  ::close(second);
  ::close(elsewhere);
  EXPECT_EQ(LockFolder(-1), TFolderLock::Unavailable);
  // Only the lock file was created in the folder, for its owner alone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()), {}), 1);
  struct stat info {};
  ASSERT_EQ(::lstat((temp / kLockFileName).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
}

// Becomes another user (nobody), in a child process; false when that is refused.
bool BecomeAnotherUser() { return ::setgid(65534) == 0 && ::setuid(65534) == 0; }

// A second program in a child process, as the same user or as another one: it tries to take the
// folder's lock, says whether it got it, and holds what it got until it is killed.
class TLockingChild {
 public:
  TLockingChild(const std::string& folder, bool anotherUser) {
    if (::pipe(FReady) != 0) return;
    FChild = ::fork();
    if (FChild == 0) {
      if (anotherUser && !BecomeAnotherUser()) ::_exit(99);
      const char answer = LockFolder(OpenFolder(folder)) == TFolderLock::Locked ? 'y' : 'n';
      if (::write(FReady[1], &answer, 1) != 1) ::_exit(2);
      ::pause();
      ::_exit(0);
    }
    // Only the child writes: a child that ends without a word ends the reading too.
    ::close(FReady[1]);
    FReady[1] = -1;
  }
  ~TLockingChild() {
    Kill();
    for (int end : FReady)
      if (end >= 0) ::close(end);
  }
  TLockingChild(const TLockingChild&) = delete;
  TLockingChild& operator=(const TLockingChild&) = delete;

  // 'y' when the child took the lock, 'n' when not, 0 when it could not say.
  char Answer() const {
    char answer = 0;
    return FReady[0] >= 0 && ::read(FReady[0], &answer, 1) == 1 ? answer : 0;
  }
  // Ends the child as a crash would, without releasing anything, and waits for its end.
  void Kill() {
    if (FChild <= 0) return;
    ::kill(FChild, SIGKILL);
    ::waitpid(FChild, nullptr, 0);
    FChild = -1;
  }

 private:
  int FReady[2] = {-1, -1};
  pid_t FChild = -1;
};

// Runs body as another user (nobody) in a child process and returns its exit status.
template <typename TBody>
int AsAnotherUser(TBody body) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (!BecomeAnotherUser()) ::_exit(99);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Another user who can read the folder cannot take its lock, neither before the owner's program
// nor while it runs, and learns nothing from the owner's line; a lock file another user put
// there is refused, not taken for the owner's own.
TEST(FolderLock, AnotherUserCannotTakeTheFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as another user";
  TTempFolder temp;
  ASSERT_EQ(::chmod(temp.Path().c_str(), 0755), 0);
  // The other user tries first and holds whatever it got while the owner starts.
  TLockingChild other(temp.Path(), true);
  EXPECT_EQ(other.Answer(), 'n');
  const int mine = OpenFolder(temp.Path());
  EXPECT_EQ(LockFolder(mine), TFolderLock::Locked);
  other.Kill();
  // While the owner holds it.
  const std::string path = temp.Path();
  EXPECT_EQ(AsAnotherUser([&] { return static_cast<int>(LockFolder(OpenFolder(path))); }),
            static_cast<int>(TFolderLock::Refused));
  {
    const TPinnedFolder folder(path);
    TFolderHolderLine line(folder.Descriptor(), [] {});
    ASSERT_TRUE(line.Listening());
    EXPECT_EQ(AsAnotherUser([&] {
                const TPinnedFolder theirs(path);
                return CallFolderHolder(theirs.Descriptor()) ? 1 : 0;
              }),
              0);
    EXPECT_TRUE(CallFolderHolder(folder.Descriptor()));
  }
  ReleaseFolder(mine);
  ::close(mine);
  // A lock file of another user's in a folder both may write.
  TTempFolder shared;
  ASSERT_EQ(::chmod(shared.Path().c_str(), 0777), 0);
  const std::string sharedPath = shared.Path();
  ASSERT_EQ(
      AsAnotherUser([&] { return ::close(::open((sharedPath + kLockFileName).c_str(), O_CREAT | O_RDWR, 0600)); }), 0);
  const int theirs = OpenFolder(sharedPath);
  EXPECT_EQ(LockFolder(theirs), TFolderLock::Refused);
  ::close(theirs);
}

// Anything but a regular file of the user's own in the lock file's place stops the lock, named
// for what it is; none of them is opened (a named pipe would block), followed or changed.
TEST(FolderLock, WhatStandsInTheLockFilesPlaceIsRefusedAndNamed) {
  struct TCase {
    const char* label;
    std::function<void(const std::string&)> make;
    const char* words;
  };
  const TCase cases[] = {
      {"folder", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0700), 0); }, "is a folder"},
      {"named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a named pipe (FIFO)"},
      {"link to a file",
       [](const std::string& p) {
         std::ofstream(p + ".target") << "";
         ASSERT_EQ(::symlink((p + ".target").c_str(), p.c_str()), 0);
       },
       "is a symbolic link"},
      {"dangling link", [](const std::string& p) { ASSERT_EQ(::symlink("/nonexistent/lock", p.c_str()), 0); },
       "is a symbolic link"},
      {"link to a folder", [](const std::string& p) { ASSERT_EQ(::symlink("/tmp", p.c_str()), 0); },
       "is a symbolic link"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.label);
    TTempFolder temp;
    const std::string lock = temp / kLockFileName;
    c.make(lock);
    const int folder = OpenFolder(temp.Path());
    std::string obstacle;
    EXPECT_EQ(LockFolder(folder, &obstacle), TFolderLock::Refused);
    EXPECT_EQ(obstacle, c.words);
    // A second program is refused the same way, not let in beside the first.
    const int again = OpenFolder(temp.Path());
    EXPECT_EQ(LockFolder(again), TFolderLock::Refused);
    struct stat info {};
    ASSERT_EQ(::lstat(lock.c_str(), &info), 0);
    EXPECT_FALSE(S_ISREG(info.st_mode));
    ::close(folder);
    ::close(again);
  }
}

TEST(FolderLock, AKilledHolderLeavesTheFolderFree) {
  TTempFolder temp;
  TLockingChild holder(temp.Path(), false);
  ASSERT_EQ(holder.Answer(), 'y');
  const int mine = OpenFolder(temp.Path());
  EXPECT_EQ(LockFolder(mine), TFolderLock::HeldByAnother);
  holder.Kill();
  EXPECT_EQ(LockFolder(mine), TFolderLock::Locked);
  ReleaseFolder(mine);
  ::close(mine);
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
