/*
 * Wraps POSIX file calls, splits paths and lists folders by wildcard. A failed system call comes
 * back as false, nullopt or an empty list. Path splitting works on the text alone and never
 * touches the disk. A search pattern is split into folder and mask, and each name read from the
 * folder then passes through MatchesMask.
 */
#include "platform/system/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

// stat follows links, so a link counts as what it points to, and a dangling one as nothing.
bool StatIs(const std::string& path, mode_t kind) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Iterative wildcard match: on a mismatch, backtrack to the last '*' and let it swallow one
// more character. Linear in practice and never recursive, whatever the mask.
bool WildcardMatch(std::string_view name, std::string_view mask) {
  std::size_t n = 0, m = 0;
  std::size_t starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || LowerAscii(mask[m]) == LowerAscii(name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::string_view::npos) {
      // With "*.bmp" and "a.b.bmp", the star first takes "a", ".b" matches, and "m" fails on the
      // second dot. The star then grows to "a.b" and the rest fits.
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

// The bare name is resolved against the open folder, not the current one. Links are followed.
bool IsDirectoryEntry(int folder, const char* name) {
  struct stat info {};
  return ::fstatat(folder, name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

struct TDirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

bool FileExists(const std::string& path) { return !path.empty() && StatIs(path, S_IFREG); }

bool DirectoryExists(const std::string& path) { return !path.empty() && StatIs(path, S_IFDIR); }

// Nanoseconds since the epoch: 1.5 seconds is 1,500,000,000. Folders give nullopt.
std::optional<std::int64_t> FileModifiedTime(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
}

bool SetFileModifiedTime(const std::string& path, std::int64_t time) {
  if (path.empty()) return false;
  struct timespec times[2]{};
  times[0].tv_nsec = UTIME_OMIT;  // the access time stays
  times[1].tv_sec = static_cast<time_t>(time / 1'000'000'000);
  times[1].tv_nsec = static_cast<long>(time % 1'000'000'000);
  return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

// A link to a folder is refused as well, since DirectoryExists follows it; a link to a file is
// itself removed, not its target.
bool DeleteFile(const std::string& path) { return !DirectoryExists(path) && ::unlink(path.c_str()) == 0; }

bool RenameFile(const std::string& oldName, const std::string& newName) {
  if (::renameat2(AT_FDCWD, oldName.c_str(), AT_FDCWD, newName.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only these errors can mean that the flag is unsupported; others, such as EEXIST for a name
  // already taken, are final.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without RENAME_NOREPLACE: a hard link fails on an existing name just as well.
  if (::link(oldName.c_str(), newName.c_str()) != 0) return false;
  ::unlink(oldName.c_str());
  return true;
}

// Keeps the trailing slash, so this and ExtractFileName join back to the path: "a/b.txt" gives
// "a/" and "b.txt".
std::string ExtractFilePath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ExtractFileName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Looks at the name alone, so "v1.2/readme" has no extension; the dot is part of the result.
std::string ExtractFileExt(const std::string& path) {
  const std::string name = ExtractFileName(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool MatchesMask(std::string_view name, std::string_view mask) {
  if (WildcardMatch(name, mask)) return true;
  // Lets "*.*" match names without a dot: the mask is tried again as "*", and "readme.*" as
  // "readme".
  return mask.ends_with(".*") && WildcardMatch(name, mask.substr(0, mask.size() - 2));
}

std::vector<TSearchEntry> FindEntries(const std::string& pattern) {
  return FindEntries(ExtractFilePath(pattern), ExtractFileName(pattern));
}

std::vector<TSearchEntry> FindEntries(const std::string& folder, const std::string& mask) {
  std::vector<TSearchEntry> entries;
  // A pattern ending in '/' arrives here with an empty mask and finds nothing.
  if (mask.empty()) return entries;
  const std::string where = folder.empty() ? std::string(".") : folder;
  const std::unique_ptr<DIR, TDirCloser> dir(::opendir(where.c_str()));
  if (!dir) return entries;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (!MatchesMask(entry->d_name, mask)) continue;
    // Entries stay in readdir's order, unsorted, and "." and ".." are listed too when the mask
    // matches them.
    entries.push_back({entry->d_name, IsDirectoryEntry(::dirfd(dir.get()), entry->d_name)});
  }
  return entries;
}
