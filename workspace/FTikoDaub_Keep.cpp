// Never losing a drawing: the working picture is saved in the background as the child draws
// and at the end, a picture file that could not be loaded is moved aside before anything is
// saved over it, and a drawing that cannot be saved at the end goes to the fallback folder.
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "pictures/PictureStore.h"
#include "pictures/Util.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "platform/system/FallbackFolder.h"
#include "platform/system/Files.h"
#include "platform/system/PinnedFolder.h"
#include "platform/system/TimedWork.h"
#include "workspace/AutoSave.h"
#include "workspace/FTikoDaub.h"
#include "workspace/GalleryRows.h"

namespace {

// Moves the picture at path aside as path + suffix, or numbered after the copies already there
// (".2", ".3", ...); none is ever replaced. False when it could not be moved.
bool MoveAside(const std::string& path, const std::string& suffix) {
  for (std::uint64_t copy = 1;; ++copy) {
    const std::string aside = path + suffix + (copy == 1 ? "" : "." + std::to_string(copy));
    struct stat taken {};
    if (::lstat(aside.c_str(), &taken) == 0) continue;
    // A name that cannot be looked at, or a rename that fails: the picture stays where it is.
    return errno == ENOENT && RenameFile(path, aside);
  }
}

// What the end of the program writes, owned by the thread that writes it: a file system that
// stops answering may hold that thread past the window's end.
struct TExitFiles {
  TBitmap Drawing;
  std::string PicturePath;
  std::string UnreadableSuffix;  // set when the picture there could not be read: moved aside first
  bool Thumbnails = false;       // the slot thumbnails are written after the picture
  std::vector<std::unique_ptr<TBitmap>> Thumbs;
  std::atomic<bool> PictureSaved{false};

  bool WritePicture() {
    if (!UnreadableSuffix.empty() && FileExists(PicturePath) && !MoveAside(PicturePath, UnreadableSuffix)) return false;
    try {
      Drawing.SaveToFile(PicturePath);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }

  void Write() {
    PictureSaved = WritePicture();
    // The program creates no folder: without "Images" no thumbnail is saved.
    if (!Thumbnails || !FolderExists(InProgramFolder(ImagesFolderName))) return;
    for (std::size_t n = 0; n < Thumbs.size(); ++n)
      TFormTikoDaub::WriteSlotThumbnail(*Thumbs[n], static_cast<int>(n) + 1);
  }
};

// Writes files within the deadline; true when the picture was saved.
bool WriteWithin(unsigned limitMs, const std::shared_ptr<TExitFiles>& files) {
  RunWithin(limitMs, [files] { files->Write(); });
  return files->PictureSaved;
}

}  // namespace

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
  // many there are. A picture that cannot be moved keeps its place, and nothing is saved there.
  if (FileExists(path) && !MoveAside(path, UnreadableSuffix)) return false;
  FUnreadablePictures.erase(Name);
  return true;
}

void TFormTikoDaub::KeepDrawingAtExit() {
  if (!FDrawingLoaded) return;
  FDrawingLoaded = false;
  // The latest drawing is written here; no background save may follow it. Neither the save in
  // flight nor this one may hold the end for long: a folder that does not answer (a network
  // share whose server is gone) is given up after the deadline and the drawing goes to the
  // fallback folder.
  const bool idle = !FAutoSave || FAutoSave->Stop(ExitSaveDeadlineMs);
  const auto files = std::make_shared<TExitFiles>();
  files->Drawing.Assign(*FDrawBitmap);
  files->PicturePath = InProgramFolder(WorkingPictureName);
  if (FUnreadablePictures.contains(WorkingPictureName)) files->UnreadableSuffix = UnreadableSuffix;
  files->Thumbnails = true;
  for (int slot = 1; slot <= SlotCount; ++slot) {
    auto thumb = std::make_unique<TBitmap>();
    FImageListPict->GetBitmap(SlotImageIndex(slot), *thumb);
    files->Thumbs.push_back(std::move(thumb));
  }
  const bool answered = idle && RunWithin(ExitSaveDeadlineMs, [files] { files->Write(); });
  if (!files->PictureSaved) KeepDrawingElsewhere(!answered);
  FinishAlbum();
}

void TFormTikoDaub::KeepDrawingElsewhere(bool stalled) {
  FExitSaveFailed = true;
  FProgramFolderStalled = stalled;
  const std::string failed = ShownPath(InProgramFolder(WorkingPictureName));
  // The fallback folder was opened at the start and is written through that descriptor, so a
  // folder put in its name's place meanwhile is never written into.
  const std::string fallback = FallbackIsProgramFolder() ? "" : FallbackFolder();
  std::string kept;
  if (!fallback.empty()) {
    const auto files = std::make_shared<TExitFiles>();
    files->Drawing.Assign(*FDrawBitmap);
    files->PicturePath = JoinPath(fallback, WorkingPictureName);
    if (WriteWithin(ExitSaveDeadlineMs, files)) kept = ShownPath(files->PicturePath);
  }
  std::cerr << "Tiko Daub: the drawing could not be saved as " << failed
            << (stalled ? " (its folder did not answer)" : "")
            << (kept.empty() ? std::string("; it could not be kept anywhere") : "; it is kept as " + kept) << "\n";
}
