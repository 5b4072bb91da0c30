// Never losing a drawing: the working picture is saved in the background as the child draws,
// and a picture file that could not be loaded is moved aside before anything is saved over it.
#include <stdio.h>

#include "pictures/Util.h"
#include "platform/system/Files.h"
#include "platform/system/ProgramFolder.h"
#include "workspace/AutoSave.h"
#include "workspace/FTikoDaub.h"

void TFormTikoDaub::DrawingChanging() {
  if (AutoSave) AutoSave->Changed();
}

void TFormTikoDaub::DrawingChanged() {
  if (AutoSave) AutoSave->GestureEnded();
}

void TFormTikoDaub::NoteUnreadablePicture(const std::string& Name) { FUnreadablePictures.insert(Name); }

void TFormTikoDaub::KeepUnreadablePicture(const std::string& Name) {
  if (!FUnreadablePictures.contains(Name)) return;
  const std::string path = JoinPath(ProgramFolder(), Name);
  // rename replaces an older copy set aside: only the latest is kept. A file that has gone
  // meanwhile needs no keeping.
  if (!FileExists(path) || ::rename(path.c_str(), (path + UnreadableSuffix).c_str()) == 0)
    FUnreadablePictures.erase(Name);
}
