/*
 * Joins paths and lists folders by handing a joined folder and mask to FindEntries as one pattern.
 * Both listings pass through SortedEntries, which sorts with NameBefore, and then filter by entry
 * kind. Nothing is cached, so each call looks at the disk again.
 */
#include "pictures/Util.h"

#include <algorithm>
#include <cctype>

#include "platform/system/Files.h"

namespace {

bool IsDotEntry(const std::string& name) { return name == "." || name == ".."; }

// std::tolower is undefined for negative values, which bytes above 127 become where char is
// signed; hence the cast.
char LowerAscii(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Name order ignoring ASCII case; names that differ only in case keep a fixed order too.
bool NameBefore(const TSearchEntry& a, const TSearchEntry& b) {
  const auto lower = [](char x, char y) { return LowerAscii(x) < LowerAscii(y); };
  if (std::lexicographical_compare(a.Name.begin(), a.Name.end(), b.Name.begin(), b.Name.end(), lower)) return true;
  if (std::lexicographical_compare(b.Name.begin(), b.Name.end(), a.Name.begin(), a.Name.end(), lower)) return false;
  // Reached only when the names are equal ignoring case: "Clip.bmp" then precedes "clip.bmp" by
  // byte value.
  return a.Name < b.Name;
}

// The entries of a folder in name order, so that listings are the same on every run.
std::vector<TSearchEntry> SortedEntries(const std::string& pattern) {
  std::vector<TSearchEntry> entries = FindEntries(pattern);
  std::sort(entries.begin(), entries.end(), NameBefore);
  return entries;
}

}  // namespace

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (name.empty()) return folder;
  // Slashes on both sides are both kept: "a/" and "/b" give "a//b".
  if (folder.back() == '/' || name.front() == '/') return folder + name;
  return folder + '/' + name;
}

int ListFiles(const std::string& folder, const std::string& mask, TStringList* list) {
  if (list == nullptr) return 0;
  list->Clear();
  for (const TSearchEntry& entry : SortedEntries(JoinPath(folder, mask)))
    if (!entry.IsDirectory && !IsDotEntry(entry.Name)) list->Add(JoinPath(folder, entry.Name));
  return list->Count();
}

bool ListFolders(const std::string& folder, const std::string& mask, TStringList* list) {
  // Asked separately, because an empty listing could also mean that nothing matched.
  if (!FolderExists(folder)) return false;
  for (const TSearchEntry& entry : SortedEntries(JoinPath(folder, mask)))
    if (entry.IsDirectory && !IsDotEntry(entry.Name) && list != nullptr) list->Add(entry.Name);
  return true;
}

bool FolderExists(const std::string& path) {
  const std::vector<TSearchEntry> found = FindEntries(path);
  return !found.empty() && found.front().IsDirectory;
}
