// Never losing a drawing: the working picture is saved in the background as the child draws,
// and a picture file that could not be loaded is moved aside before anything is saved over it.
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "pictures/PictureStore.h"
#include "platform/system/Files.h"
#include "workspace/AutoSave.h"
#include "workspace/FTikoDaub.h"

void TFormTikoDaub::DrawingChanging() {
  if (FAutoSave) FAutoSave->Changed();
}

void TFormTikoDaub::DrawingChanged() {
  if (FAutoSave) FAutoSave->GestureEnded();
}

void TFormTikoDaub::NoteUnreadablePicture(const std::string& Name) { FUnreadablePictures.insert(Name); }

bool TFormTikoDaub::KeepUnreadablePicture(const std::string& Name) {
  if (!FUnreadablePictures.contains(Name)) return true;
  const std::string path = InProgramFolder(Name);
  // A file that has gone meanwhile needs no keeping. Copies set aside earlier are never
  // replaced: each one may be a drawing of its own, so the next free number is taken, however
  // many there are.
  if (!FileExists(path)) {
    FUnreadablePictures.erase(Name);
    return true;
  }
  for (std::uint64_t copy = 1;; ++copy) {
    const std::string aside = path + UnreadableSuffix + (copy == 1 ? "" : "." + std::to_string(copy));
    struct stat taken {};
    if (::lstat(aside.c_str(), &taken) == 0) continue;
    // A name that cannot be looked at, or a rename that fails: the picture stays where it is,
    // and nothing may be saved over it.
    if (errno != ENOENT || !RenameFile(path, aside)) return false;
    FUnreadablePictures.erase(Name);
    return true;
  }
}
