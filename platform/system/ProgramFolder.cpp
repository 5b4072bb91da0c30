/*
 * The program folder is settled in order: the testing override, then the chosen folder, then the
 * one holding the executable. The last two are opened as a pinned folder at first use, and later
 * calls share that one descriptor. An override is a bare path, so while it is set there is no
 * descriptor and no folder compares as the program's.
 */
#include "platform/system/ProgramFolder.h"

#include <unistd.h>

#include <climits>
#include <memory>

#include "platform/system/Files.h"
#include "platform/system/PinnedFolder.h"

namespace {

std::string WithSlash(const std::string& folder) {
  if (folder.empty() || folder.back() == '/') return folder;
  return folder + '/';
}

std::string& Override() {
  static std::string folder;
  return folder;
}

std::string& Chosen() {
  static std::string folder;
  return folder;
}

std::string ExecutablePath() {
  std::string path(PATH_MAX, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0) return std::string();
  // readlink writes no terminator, so the length it returns marks the end of the path.
  path.resize(static_cast<std::size_t>(length));
  return path;
}

// The program folder, opened at first use and kept open until the process ends (or another
// folder is chosen).
std::unique_ptr<TPinnedFolder>& PinnedSlot() {
  static std::unique_ptr<TPinnedFolder> folder;
  return folder;
}

const TPinnedFolder& Pinned() {
  std::unique_ptr<TPinnedFolder>& folder = PinnedSlot();
  if (!folder) folder = std::make_unique<TPinnedFolder>(!Chosen().empty() ? Chosen() : ExecutableFolder());
  return *folder;
}

}  // namespace

std::string ExecutableFolder() {
  static const std::string folder = ExtractFilePath(ExecutablePath());
  return folder;
}

std::string ProgramFolder() {
  if (!Override().empty()) return Override();
  return Pinned().Path();
}

bool IsProgramFolder(const TPinnedFolder& folder) { return Override().empty() && Pinned().SameFolder(folder); }

int ProgramFolderDescriptor() { return Override().empty() ? Pinned().Descriptor() : -1; }

void SetProgramFolder(const std::string& folder) {
  Chosen() = WithSlash(folder);
  // Closes the old folder, so a descriptor handed out earlier is no longer valid; the next use
  // opens the new choice.
  PinnedSlot().reset();
}

// An empty string lifts the override, and the pinned folder, untouched meanwhile, applies again.
void SetProgramFolderForTesting(const std::string& folder) { Override() = WithSlash(folder); }
