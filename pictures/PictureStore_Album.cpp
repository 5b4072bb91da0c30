// What leaves the gallery or the view goes to the album: every stored picture; a picture pushed
// out of the gallery, or written over in its slot, unless the album holds it already; and the
// drawing before something replaces it, when it holds something not kept yet.
#include <chrono>
#include <filesystem>
#include <optional>

#include "pictures/Album.h"
#include "pictures/FileKeys.h"
#include "pictures/PictureKey.h"
#include "pictures/PictureStore.h"
#include "pictures/Util.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/Files.h"

namespace {

// How long the end of the program waits for pictures still on their way into the album.
constexpr std::chrono::seconds kAlbumExitWait{10};

}  // namespace

void TPictureStore::OpenAlbum(const std::string& albumFolder) {
  FFileKeys = std::make_unique<TFileKeys>();
  FAlbum = std::make_unique<TAlbum>(albumFolder, Path(AlbumKeysFileName));
}

void TPictureStore::FinishAlbum() {
  if (FAlbum) FAlbum->Finish(kAlbumExitWait);
}

void TPictureStore::CloseAlbum() {
  FinishAlbum();
  FAlbum.reset();
}

void TPictureStore::KeepStoredPicture(int slot, const TBitmap& drawing) {
  if (!FAlbum) return;
  const TPictureKey key = PictureKey(drawing);
  FFileKeys->Remember(Path(SlotPictureName(slot)), key);
  FAlbum->Keep(drawing, key);
}

void TPictureStore::KeepReplacedDrawing(const TBitmap& drawing) {
  if (!FAlbum || IsBlankPicture(drawing)) return;
  const TPictureKey key = PictureKey(drawing);
  if (FAlbum->Holds(key) || FPlacedPictures.contains(key) || SlotsHold(key)) return;
  FAlbum->Keep(drawing, key);
}

void TPictureStore::NotePlacedPicture(const TBitmap& drawing) {
  if (FAlbum) FPlacedPictures.insert(PictureKey(drawing));
}

void TPictureStore::NoteOpenedPicture(const std::string& name, const TBitmap& picture) {
  if (FAlbum) FFileKeys->Remember(Path(name), PictureKey(picture));
}

bool TPictureStore::SlotsHold(TPictureKey key) {
  for (int slot = 1; slot <= GallerySlotCount; ++slot)
    if (FFileKeys->KeyOf(Path(SlotPictureName(slot))) == key) return true;
  return false;
}

void TPictureStore::KeepOverwrittenSlot(int slot) {
  const std::string path = Path(SlotPictureName(slot));
  if (!FAlbum || !FileExists(path) || KnownInAlbum(path)) return;
  // A second name for the file the store is about to replace: the album takes the picture from
  // there on its own thread, and the store itself goes on at once.
  for (int number = 1; number <= MaxKeptNumber; ++number) {
    const std::string kept = Path(KeptPictureName(AlbumPictureStemNow(), number));
    std::error_code error;
    std::filesystem::create_hard_link(path, kept, error);
    if (!error) {
      FAlbum->KeepFile(kept);
      return;
    }
    if (error != std::errc::file_exists) return;
  }
}

void TPictureStore::PushOutOfGallery(const std::string& aside) {
  if (!FAlbum || KnownInAlbum(aside)) {
    DeleteFile(aside);
    return;
  }
  // The picture waits beside the slots under a name of its own, and stays there when the album
  // cannot be written: the next shift of the slots reuses the aside name.
  for (int number = 1; number <= MaxKeptNumber; ++number) {
    const std::string kept = Path(KeptPictureName(AlbumPictureStemNow(), number));
    if (RenameFile(aside, kept)) {
      FAlbum->KeepFile(kept);
      return;
    }
    if (!FileExists(kept)) return;
  }
}

void TPictureStore::KeepLeftOutPictures() {
  if (!FAlbum) return;
  const std::string images = Path(ImagesFolderName);
  for (const TSearchEntry& entry : FindEntries(images, KeptPictureMask))
    if (!entry.IsDirectory) FAlbum->KeepFile(JoinPath(images, entry.Name));
}

bool TPictureStore::KnownInAlbum(const std::string& path) const {
  const std::optional<TPictureKey> key = FFileKeys->Known(path);
  return key && FAlbum->Holds(*key);
}
