/*
 * Seeding walks the installed folders, skips every relative path already in the target's record,
 * and copies the rest through one scratch file in the target's top folder. A path enters the
 * record once its file is in place, whether copied now or found there, so a sample deleted later
 * stays deleted. A failed copy is left unrecorded and comes up again at the next run.
 */
#include "platform/system/FolderSeeding.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "platform/system/Files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* RecordName = ".seeded";
constexpr const char* CopyingName = ".seeding.tmp";

// A missing or unreadable record gives an empty set, so every sample then counts as new.
std::set<std::string> ReadRecord(const fs::path& target) {
  std::set<std::string> record;
  std::ifstream in(target / RecordName);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) record.insert(line);
  return record;
}

bool Hidden(const fs::path& path) {
  const std::string name = path.filename().string();
  return !name.empty() && name.front() == '.';
}

// Relative paths ("<folder>/sun.png") of the regular files under source's seeded folders, in
// name order so that the record reads the same on every machine.
std::vector<std::string> SampleFiles(const fs::path& source, const std::vector<std::string>& folders) {
  std::vector<std::string> files;
  for (const std::string& folder : folders) {
    std::error_code error;
    fs::recursive_directory_iterator walk(source / folder, fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && walk != end; walk.increment(error)) {
      if (Hidden(walk->path())) {
        // Without this the walk would go down into a hidden folder and pick up files whose own
        // names have no dot.
        if (walk->is_directory(error)) walk.disable_recursion_pending();
        continue;
      }
      if (walk->is_regular_file(error)) files.push_back(fs::relative(walk->path(), source, error).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Copies one file through a temporary name, so that a copy cut short never shows as a picture.
bool CopyWhole(const fs::path& from, const fs::path& to, const fs::path& scratch) {
  std::error_code error;
  // A scratch file left by an interrupted run would make copy_file fail, since it does not
  // overwrite by default.
  fs::remove(scratch, error);
  fs::create_directories(to.parent_path(), error);
  if (!fs::copy_file(from, scratch, error)) return false;
  // RenameFile refuses an existing name, so a file that appeared since the caller's check is kept
  // and the copy dropped.
  if (RenameFile(scratch.string(), to.string())) return true;
  fs::remove(scratch, error);
  return false;
}

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

}  // namespace

int SeedProgramFolder(const std::string& source, const std::string& target, const std::vector<std::string>& folders) {
  if (!DirectoryExists(source) || !DirectoryExists(target) || SameFolder(source, target)) return 0;
  const fs::path from(source), to(target);
  std::set<std::string> record = ReadRecord(to);
  std::ofstream recordOut(to / RecordName, std::ios::app);
  int copied = 0;
  for (const std::string& name : SampleFiles(from, folders)) {
    if (record.count(name)) continue;
    std::error_code error;
    // The link itself is looked at, not its target, so even a dangling link counts as present.
    const bool present = fs::exists(fs::symlink_status(to / name, error));
    if (!present) {
      if (!CopyWhole(from / name, to / name, to / CopyingName)) continue;
      ++copied;
    }
    record.insert(name);
    recordOut << name << '\n';
  }
  return copied;
}
