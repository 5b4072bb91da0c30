// The picture store's names, the drawing's file, and the copies kept of pictures that did not
// load.
#include "pictures/PictureStore.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <exception>

#include "pictures/Album.h"
#include "pictures/FileKeys.h"
#include "pictures/Util.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/Files.h"
#include "platform/system/ProgramFolder.h"

TPictureFolderNames ProgramPictureFolders() { return {ImagesFolderName, {ClipsFolderName, BmpsFolderName}}; }

std::string SlotPictureName(int slot) { return JoinPath(ImagesFolderName, "Image" + std::to_string(slot) + ".bmp"); }

std::string SlotThumbName(int slot) { return JoinPath(ImagesFolderName, "Thumb" + std::to_string(slot) + ".bmp"); }

std::string SlotAsideName() { return JoinPath(ImagesFolderName, ".Image5.aside.bmp"); }

std::string KeptPictureName(const std::string& stem, int number) {
  return JoinPath(ImagesFolderName, "Kept " + stem + (number > 1 ? " " + std::to_string(number) : "") + ".bmp");
}

std::string InProgramFolder(const std::string& name) { return JoinPath(ProgramFolder(), name); }

TPictureStore::TPictureStore(std::string folder) : FFolder(std::move(folder)) {}

TPictureStore::~TPictureStore() = default;

std::string TPictureStore::Path(const std::string& name) const { return JoinPath(FFolder, name); }

TPictureStore::TLoaded TPictureStore::LoadPicture(const std::string& name, TBitmap& picture) {
  const std::string path = Path(name);
  if (!FileExists(path)) return TLoaded::Missing;
  try {
    // A file that does not load leaves the bitmap as it was.
    picture.LoadFromFile(path);
  } catch (const std::exception&) {
    NoteUnreadablePicture(name);
    return TLoaded::Unreadable;
  }
  FUnreadablePictures.erase(name);
  return TLoaded::Loaded;
}

bool TPictureStore::SavePicture(const std::string& name, const TBitmap& picture) {
  if (!KeepUnreadablePicture(name)) return false;
  try {
    // Written atomically: a failed save leaves the previous file whole.
    picture.SaveToFile(Path(name));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void TPictureStore::NoteUnreadablePicture(const std::string& name) { FUnreadablePictures.insert(name); }

bool TPictureStore::IsUnreadable(const std::string& name) const { return FUnreadablePictures.contains(name); }

bool TPictureStore::KeepUnreadablePicture(const std::string& name) {
  if (!IsUnreadable(name)) return true;
  const std::string path = Path(name);
  // A file that has gone meanwhile needs no keeping. A picture that cannot be moved keeps its
  // place, and nothing is saved there.
  if (FileExists(path) && !MoveUnreadableAside(path)) return false;
  FUnreadablePictures.erase(name);
  return true;
}

bool TPictureStore::MoveUnreadableAside(const std::string& path) {
  // Copies set aside earlier are never replaced: each one may be a drawing of its own, so the
  // next free number is taken, however many there are.
  for (std::uint64_t copy = 1;; ++copy) {
    const std::string aside = path + UnreadableSuffix + (copy == 1 ? "" : "." + std::to_string(copy));
    struct stat taken {};
    if (::lstat(aside.c_str(), &taken) == 0) continue;
    // A name that cannot be looked at, or a rename that fails: the picture stays where it is.
    return errno == ENOENT && RenameFile(path, aside);
  }
}
