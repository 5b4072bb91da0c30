/*
 * Holds one process-wide folder string, which the setter overwrites and the getter reads on each
 * call; empty means none chosen.
 */
#include "pictures/AlbumPlace.h"

#include "pictures/PictureStore.h"
#include "platform/system/UserDirs.h"

namespace {

std::string& Chosen() {
  static std::string folder;
  return folder;
}

}  // namespace

std::string InstalledAlbumFolder(const std::string& home, const std::string& configHome) {
  const std::string pictures = UserPicturesFolder(home, configHome);
  // Joined to an empty pictures folder, the name would become "/Tiko Daub", at the file system's
  // root.
  return pictures.empty() ? "" : pictures + "/" + InstalledAlbumFolderName;
}

void SetAlbumFolder(const std::string& folder) { Chosen() = folder; }

std::string AlbumFolder() { return Chosen().empty() ? InProgramFolder(AlbumFolderName) : Chosen(); }
