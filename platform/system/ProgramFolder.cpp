#include "platform/system/ProgramFolder.h"

#include <unistd.h>

#include <climits>

#include "platform/system/Files.h"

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
  path.resize(static_cast<std::size_t>(length));
  return path;
}

}  // namespace

std::string ExecutableFolder() {
  static const std::string folder = ExtractFilePath(ExecutablePath());
  return folder;
}

std::string ProgramFolder() {
  if (!Override().empty()) return Override();
  if (!Chosen().empty()) return Chosen();
  return ExecutableFolder();
}

void SetProgramFolder(const std::string& folder) { Chosen() = WithSlash(folder); }

void SetProgramFolderForTesting(const std::string& folder) { Override() = WithSlash(folder); }
