#include "platform/system/ProgramFolderChoice.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/system/FallbackFolder.h"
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

bool HoldsPictureFolders(const std::string& folder, const TPictureFolderNames& pictures) {
  if (DirectoryExists(folder + pictures.Own)) return true;
  for (const std::string& name : pictures.Samples)
    if (DirectoryExists(folder + name)) return true;
  return false;
}

// The data folder with the own picture folder in it; false when it cannot be had. A new data
// folder is the user's alone (mode 0700), as the base directory rules ask; an existing one keeps
// its mode.
bool MakeDataFolder(const std::string& folder, const TPictureFolderNames& pictures) {
  const bool existed = DirectoryExists(folder);
  std::error_code error;
  fs::create_directories(folder + pictures.Own, error);
  if (!existed && DirectoryExists(folder))
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
  return DirectoryExists(folder);
}

// Whether the program can write into folder (not so on a read-only mount, nor for another
// user's folder).
bool Writable(const std::string& folder) { return ::access(folder.c_str(), W_OK) == 0; }

// The user's fallback folder prepared for use: an empty own picture folder when it has none, and
// links to the sample folders of content (the installed samples, or a read-only portable
// folder's own) where it has none of its own.
std::string PreparedFallback(const std::string& folder, const std::string& content,
                             const TPictureFolderNames& pictures) {
  std::error_code error;
  fs::create_directory(folder + pictures.Own, error);
  for (const std::string& name : pictures.Samples)
    if (DirectoryExists(content + name) && !fs::exists(fs::symlink_status(folder + name, error)))
      fs::create_directory_symlink(content + name, folder + name, error);
  return folder;
}

// Where the drawing goes when the program folder of choice cannot hold it; empty when nothing
// can be made. A folder that is there but cannot be written (why names it) would surprise its
// user, so notice then says where the drawings are; a home that cannot be had at all (a guest
// session) is no surprise.
std::string Fallback(const std::string& content, const TPictureFolderNames& pictures, const std::string& why,
                     const std::string& systemTemporary, std::string* notice) {
  const std::string folder = PrivateFallbackFolder(systemTemporary);
  if (folder.empty()) return "";
  if (notice && !why.empty()) *notice = why + " cannot be written; the drawings are kept in " + folder;
  return PreparedFallback(folder, content, pictures);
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

std::string ChooseProgramFolder(const TProgramFolderPlaces& places, const TPictureFolderNames& pictures,
                                std::string* notice) {
  const std::string executable = WithSlash(places.ExecutableFolder);
  if (HoldsPictureFolders(executable, pictures)) {
    if (Writable(executable)) return executable;
    const std::string fallback = Fallback(executable, pictures, executable, places.SystemTemporary, notice);
    return fallback.empty() ? executable : fallback;
  }
  const std::string installed = InstalledContentFolder(executable);
  const std::string data = UserDataFolder(places);
  std::string unwritable;
  if (!data.empty() && MakeDataFolder(data, pictures)) {
    if (Writable(data)) {
      SeedProgramFolder(installed, data, pictures.Samples);
      return data;
    }
    unwritable = data;
  }
  const std::string fallback = Fallback(installed, pictures, unwritable, places.SystemTemporary, notice);
  if (!fallback.empty()) return fallback;
  return DirectoryExists(installed) ? installed : executable;
}
