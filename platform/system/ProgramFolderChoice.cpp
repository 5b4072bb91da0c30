#include "platform/system/ProgramFolderChoice.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/system/Files.h"
#include "platform/system/FolderSeeding.h"
#include "platform/system/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* FolderName = "tikodaub";

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string PasswordHome() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
    return "";
  return found->pw_dir;
}

bool HoldsPictureFolders(const std::string& folder) {
  for (const char* name : {"Images", "Clips", "Bmps"})
    if (DirectoryExists(folder + name)) return true;
  return false;
}

// The data folder with an "Images" folder in it; false when it cannot be had. A new data folder
// is the user's alone (mode 0700), as the base directory rules ask; an existing one keeps its mode.
bool MakeDataFolder(const std::string& folder) {
  const bool existed = DirectoryExists(folder);
  std::error_code error;
  fs::create_directories(folder + "Images", error);
  if (!existed && DirectoryExists(folder)) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
  return DirectoryExists(folder);
}

// A folder for this run only, for when the user's own cannot be made: under the system's
// temporary folder, with an empty "Images" and links to the installed picture folders. The child
// paints and uses the slots as usual; nothing is written beside the installed files.
std::string SessionFolder(const std::string& installed) {
  std::error_code error;
  const fs::path temporary = fs::temp_directory_path(error);
  if (error) return "";
  std::string pattern = (temporary / "tikodaub-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return "";
  const std::string folder = WithSlash(pattern);
  fs::create_directory(folder + "Images", error);
  for (const char* name : {"Clips", "Bmps"})
    if (DirectoryExists(installed + name)) fs::create_directory_symlink(installed + name, folder + name, error);
  return folder;
}

}  // namespace

TProgramFolderPlaces CurrentProgramFolderPlaces() {
  TProgramFolderPlaces places;
  places.ExecutableFolder = ExecutableFolder();
  places.XdgDataHome = Environment("XDG_DATA_HOME");
  places.Home = Environment("HOME");
  if (places.Home.empty()) places.Home = PasswordHome();
  return places;
}

std::string InstalledContentFolder(const std::string& executableFolder) {
  if (executableFolder.empty()) return "";
  return WithSlash((fs::path(executableFolder) / ".." / "share" / FolderName / "samples").lexically_normal().string());
}

std::string UserDataFolder(const TProgramFolderPlaces& places) {
  // Relative paths in XDG_DATA_HOME are invalid and ignored, as the base directory rules say.
  if (!places.XdgDataHome.empty() && places.XdgDataHome.front() == '/')
    return WithSlash(places.XdgDataHome) + FolderName + '/';
  if (!places.Home.empty() && places.Home.front() == '/')
    return WithSlash(places.Home) + ".local/share/" + FolderName + '/';
  return "";
}

std::string ChooseProgramFolder(const TProgramFolderPlaces& places) {
  const std::string executable = WithSlash(places.ExecutableFolder);
  if (HoldsPictureFolders(executable)) return executable;
  const std::string installed = InstalledContentFolder(executable);
  const std::string data = UserDataFolder(places);
  if (!data.empty() && MakeDataFolder(data)) {
    SeedProgramFolder(installed, data);
    return data;
  }
  const std::string session = SessionFolder(installed);
  if (!session.empty()) return session;
  return DirectoryExists(installed) ? installed : executable;
}
