#pragma once
// Files and folders by path: existence tests, delete and rename, path parts, and a directory
// search with wildcards. None of these raise; failures show in the result.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// True only for an existing regular file (or a link to one); folders are not files.
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Removes a file (never a folder); false when nothing was removed.
bool DeleteFile(const std::string& path);
// Renames a file or folder; fails, leaving both, when newName already exists.
bool RenameFile(const std::string& oldName, const std::string& newName);

// A regular file's last modification time in nanoseconds since the epoch; none for a missing
// file. Renaming a file keeps its time.
std::optional<std::int64_t> FileModifiedTime(const std::string& path);
// Sets a file's modification time (as FileModifiedTime gives it); false when it could not.
bool SetFileModifiedTime(const std::string& path, std::int64_t time);

// The folder part up to and including the last '/' ("" when there is none).
std::string ExtractFilePath(const std::string& path);
// The part after the last '/'.
std::string ExtractFileName(const std::string& path);
// The extension of the file name with its dot (".bmp"), or "" when the name has no dot.
std::string ExtractFileExt(const std::string& path);

// Wildcard match ignoring ASCII case: '*' stands for any run of characters, '?' for one. A mask
// ending in ".*" also takes names without a dot, so "*.*" matches every name.
bool MatchesMask(std::string_view name, std::string_view mask);

struct TSearchEntry {
  std::string Name;
  bool IsDirectory = false;
  friend bool operator==(const TSearchEntry&, const TSearchEntry&) = default;
};

// The entries of a folder whose names match the mask, "." and ".." included, in the order the
// file system gives. The pattern is a folder and a mask in one path ("/data/Clips/*.*"); a
// pattern without wildcards names one entry ("/data/Clips" finds the folder Clips itself). A
// pattern ending in '/' names no entry and finds nothing; so does a missing folder.
std::vector<TSearchEntry> FindEntries(const std::string& pattern);
// The same for a folder and a mask given apart.
std::vector<TSearchEntry> FindEntries(const std::string& folder, const std::string& mask);
