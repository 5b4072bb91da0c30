// The album: no picture a child made is lost when it leaves the view. Every stored picture goes
// to the album; a picture pushed out of the gallery, or written over in its slot, goes there
// unless it is there already; and the drawing goes there before a clip, a colouring page, an
// opened slot or the clear button replaces it, when it holds something not kept yet: not blank,
// not what a slot holds, not what the album got this run, and not a clip or page as it was placed
// (a page replaced untouched is no work of the child's).
#include <chrono>
#include <filesystem>
#include <optional>

#include "pictures/Album.h"
#include "pictures/AlbumPlace.h"
#include "pictures/FileKeys.h"
#include "pictures/PictureKey.h"
#include "pictures/PictureStore.h"
#include "pictures/Util.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/Files.h"
#include "workspace/FTikoDaub.h"

namespace {

// How long the end of the program waits for pictures still on their way into the album.
constexpr std::chrono::seconds kAlbumExitWait{10};

}  // namespace

void TFormTikoDaub::OpenAlbum() {
  FFileKeys = std::make_unique<TFileKeys>();
  FAlbum = std::make_unique<TAlbum>(AlbumFolder(), InProgramFolder(AlbumKeysFileName));
}

void TFormTikoDaub::FinishAlbum() {
  if (FAlbum) FAlbum->Finish(kAlbumExitWait);
}

void TFormTikoDaub::CloseAlbum() {
  FinishAlbum();
  FAlbum.reset();
}

void TFormTikoDaub::KeepStoredPicture(int Slot) {
  if (!FAlbum) return;
  const TPictureKey key = PictureKey(*FDrawBitmap);
  FFileKeys->Remember(InProgramFolder(SlotPictureName(Slot)), key);
  FAlbum->Keep(*FDrawBitmap, key);
}

void TFormTikoDaub::KeepReplacedDrawing() {
  if (!FAlbum || IsBlankPicture(*FDrawBitmap)) return;
  const TPictureKey key = PictureKey(*FDrawBitmap);
  if (FAlbum->Holds(key) || FPlacedPictures.contains(key) || SlotsHold(key)) return;
  FAlbum->Keep(*FDrawBitmap, key);
}

void TFormTikoDaub::NotePlacedPicture() {
  if (FAlbum) FPlacedPictures.insert(PictureKey(*FDrawBitmap));
}

void TFormTikoDaub::NoteOpenedPicture(const std::string& Name, const TBitmap& Picture) {
  if (FAlbum) FFileKeys->Remember(InProgramFolder(Name), PictureKey(Picture));
}

bool TFormTikoDaub::SlotsHold(TPictureKey Key) {
  for (int slot = 1; slot <= SlotCount; ++slot)
    if (FFileKeys->KeyOf(InProgramFolder(SlotPictureName(slot))) == Key) return true;
  return false;
}

void TFormTikoDaub::KeepOverwrittenSlot(int Slot) {
  const std::string path = InProgramFolder(SlotPictureName(Slot));
  if (!FAlbum || !FileExists(path) || KnownInAlbum(path)) return;
  // A second name for the file the store is about to replace: the album takes the picture from
  // there on its own thread, and the store itself goes on at once.
  for (int number = 1; number <= MaxKeptNumber; ++number) {
    const std::string kept = InProgramFolder(KeptPictureName(AlbumPictureStemNow(), number));
    std::error_code error;
    std::filesystem::create_hard_link(path, kept, error);
    if (!error) {
      FAlbum->KeepFile(kept);
      return;
    }
    if (error != std::errc::file_exists) return;
  }
}

void TFormTikoDaub::PushOutOfGallery(const std::string& Aside) {
  if (!FAlbum || KnownInAlbum(Aside)) {
    DeleteFile(Aside);
    return;
  }
  // The picture waits beside the slots under a name of its own, and stays there when the album
  // cannot be written: the next shift of the slots reuses the aside name.
  for (int number = 1; number <= MaxKeptNumber; ++number) {
    const std::string kept = InProgramFolder(KeptPictureName(AlbumPictureStemNow(), number));
    if (RenameFile(Aside, kept)) {
      FAlbum->KeepFile(kept);
      return;
    }
    if (!FileExists(kept)) return;
  }
}

void TFormTikoDaub::KeepLeftOutPictures() {
  // Pictures that were waiting when the last run ended (killed, or the album could not be
  // written) are offered to the album again.
  if (!FAlbum) return;
  const std::string images = InProgramFolder(ImagesFolderName);
  for (const TSearchEntry& entry : FindEntries(images, KeptPictureMask))
    if (!entry.IsDirectory) FAlbum->KeepFile(JoinPath(images, entry.Name));
}

bool TFormTikoDaub::KnownInAlbum(const std::string& Path) const {
  const std::optional<TPictureKey> key = FFileKeys->Known(Path);
  return key && FAlbum->Holds(*key);
}
