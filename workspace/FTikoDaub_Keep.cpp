// Never losing a drawing: the working picture is saved in the background as the child draws
// and at the end, a picture file that could not be loaded is moved aside (by the picture store)
// before anything is saved over it, and a drawing that cannot be saved at the end goes to the
// fallback folder.
#include <atomic>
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

// What the end of the program writes, owned by the thread that writes it: a file system that
// stops answering may hold that thread past the window's end.
struct TExitFiles {
  TBitmap Drawing;
  std::string PicturePath;
  bool Unreadable = false;   // the picture there could not be read: moved aside first
  std::string ThumbsFolder;  // when set, the program folder the slot thumbnails are written into
  std::vector<std::unique_ptr<TBitmap>> Thumbs;
  std::atomic<bool> PictureSaved{false};

  bool WritePicture() {
    if (Unreadable && FileExists(PicturePath) && !TPictureStore::MoveUnreadableAside(PicturePath)) return false;
    try {
      Drawing.SaveToFile(PicturePath);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }

  void Write() {
    PictureSaved = WritePicture();
    if (ThumbsFolder.empty()) return;
    for (std::size_t n = 0; n < Thumbs.size(); ++n)
      TPictureStore::WriteSlotThumbnail(ThumbsFolder, *Thumbs[n], static_cast<int>(n) + 1);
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
  files->PicturePath = FStore->Path(WorkingPictureName);
  files->Unreadable = FStore->IsUnreadable(WorkingPictureName);
  files->ThumbsFolder = FStore->Folder();
  for (int slot = 1; slot <= SlotCount; ++slot) {
    auto thumb = std::make_unique<TBitmap>();
    FImageListPict->GetBitmap(SlotImageIndex(slot), *thumb);
    files->Thumbs.push_back(std::move(thumb));
  }
  const bool answered = idle && RunWithin(ExitSaveDeadlineMs, [files] { files->Write(); });
  if (!files->PictureSaved) KeepDrawingElsewhere(!answered);
  FStore->FinishAlbum();
}

void TFormTikoDaub::KeepDrawingElsewhere(bool stalled) {
  FExitSaveFailed = true;
  FProgramFolderStalled = stalled;
  const std::string failed = ShownPath(FStore->Path(WorkingPictureName));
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
