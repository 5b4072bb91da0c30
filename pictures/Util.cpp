#include "pictures/Util.h"

#include "platform/system/Files.h"

namespace {

bool IsDotEntry(const std::string& name) { return name == "." || name == ".."; }

}  // namespace

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (name.empty()) return folder;
  if (folder.back() == '/' || name.front() == '/') return folder + name;
  return folder + '/' + name;
}

int ListFiles(const std::string& folder, const std::string& mask, TStringList* list) {
  if (list == nullptr) return 0;
  list->Clear();
  for (const TSearchEntry& entry : FindEntries(JoinPath(folder, mask)))
    if (!entry.IsDirectory && !IsDotEntry(entry.Name)) list->Add(JoinPath(folder, entry.Name));
  return list->Count();
}

bool ListFolders(const std::string& folder, const std::string& mask, TStringList* list) {
  if (!FolderExists(folder)) return false;
  for (const TSearchEntry& entry : FindEntries(JoinPath(folder, mask)))
    if (entry.IsDirectory && !IsDotEntry(entry.Name) && list != nullptr) list->Add(entry.Name);
  return true;
}

bool FolderExists(const std::string& path) {
  const std::vector<TSearchEntry> found = FindEntries(path);
  return !found.empty() && found.front().IsDirectory;
}
