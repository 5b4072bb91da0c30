// The gallery's slot files: storing into a slot and as a new picture, the shift of the slots
// that makes room for it, and the slots' thumbnails kept fresh beside their pictures.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>

#include "pictures/PictureRules.h"
#include "pictures/PictureStore.h"
#include "pictures/Util.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/system/AtomicFile.h"
#include "platform/system/Files.h"

namespace {

// Fills a file with bitmap as a BMP picture.
std::function<bool(std::FILE*)> BmpWriter(const TBitmap& bitmap) {
  return [&bitmap](std::FILE* stream) {
    return WriteBmp(bitmap, [stream](const unsigned char* data, std::size_t size) {
      return std::fwrite(data, 1, size, stream) == size;
    });
  };
}

// Marks the thumbnail file at thumb as belonging to the picture file at picture as it is now.
void StampThumbnail(const std::string& thumb, const std::string& picture) {
  if (const std::optional<std::int64_t> pictureTime = FileModifiedTime(picture))
    SetFileModifiedTime(thumb, *pictureTime);
}

}  // namespace

bool TPictureStore::SlotHolds(int slot, const TBitmap& drawing) const {
  const std::string path = Path(SlotPictureName(slot));
  if (!FileExists(path)) return false;
  TBitmap stored;
  try {
    stored.LoadFromFile(path);
  } catch (const std::exception&) {
    return false;
  }
  if (stored.Width() != drawing.Width() || stored.Height() != drawing.Height()) return false;
  for (int y = 0; y < drawing.Height(); ++y) {
    const TPixel* a = stored.ScanLine(y);
    const TPixel* b = drawing.ScanLine(y);
    for (int x = 0; x < drawing.Width(); ++x)
      if ((a[x] ^ b[x]) & 0x00FFFFFFu) return false;
  }
  return true;
}

bool TPictureStore::StoreIntoSlot(int slot, const TBitmap& drawing) {
  KeepOverwrittenSlot(slot);
  if (!SavePicture(SlotPictureName(slot), drawing)) return false;
  KeepStoredPicture(slot, drawing);
  return true;
}

bool TPictureStore::ShiftSlotFiles() {
  // The last slot's picture is first only put aside, so that a shift stopped half way (a rename
  // the file system refuses) can be undone and no slot loses its picture.
  const std::string last = Path(SlotPictureName(GallerySlotCount));
  const std::string aside = Path(SlotAsideName());
  const bool hadLast = FileExists(last);
  if (hadLast) {
    DeleteFile(aside);  // left over from a run that ended in the middle of a shift
    if (!RenameFile(last, aside)) return false;
  }
  for (int slot = GallerySlotCount - 1; slot >= 1; --slot) {
    const std::string from = Path(SlotPictureName(slot));
    if (!FileExists(from) || RenameFile(from, Path(SlotPictureName(slot + 1)))) continue;
    // Move back what has moved, the lowest first: each move back frees the place of the next.
    for (int back = slot + 1; back < GallerySlotCount; ++back) {
      const std::string now = Path(SlotPictureName(back + 1));
      if (FileExists(now)) RenameFile(now, Path(SlotPictureName(back)));
    }
    if (hadLast) RenameFile(aside, last);
    return false;
  }
  if (hadLast) PushOutOfGallery(aside);
  return true;
}

bool TPictureStore::StoreAsNewSlotFiles(TBitmap& drawing, TBitmap& thumb) {
  // The new picture and its thumbnail are written in full beside slot 1's files before any slot
  // file moves: a store that cannot be written (a full disk) fails here and the gallery stays
  // exactly as it was.
  std::optional<TStagedFile> picture;
  std::optional<TStagedFile> thumbFile;
  try {
    picture.emplace(Path(SlotPictureName(1)), BmpWriter(drawing));
    MakeSlotThumbnail(drawing, thumb);
    thumbFile.emplace(Path(SlotThumbName(1)), BmpWriter(thumb));
  } catch (const std::exception&) {
    return false;
  }
  // A shift that could not complete has been undone; the staged files go.
  if (!ShiftSlotFiles()) return false;
  try {
    // Slot 1's name is free now; a rename in one folder needs no room on the disk.
    picture->Place();
  } catch (const std::exception&) {
    // The slots have moved down all the same: slot 1 shows blank, as its file is missing.
    MakeBlankThumbnail(thumb);
    KeepStoredPicture(1, drawing);
    return true;
  }
  try {
    thumbFile->Place();
    StampThumbnail(thumbFile->Target(), picture->Target());
  } catch (const std::exception&) {
    // Made again from the picture at the next start.
  }
  KeepStoredPicture(1, drawing);
  return true;
}

bool TPictureStore::LoadSlotThumbnail(int slot, TBitmap& thumb) {
  const std::optional<std::int64_t> pictureTime = FileModifiedTime(Path(SlotPictureName(slot)));
  // A slot without a picture shows blank, whatever thumbnail was left for it.
  if (!pictureTime) return false;
  const std::string thumbPath = Path(SlotThumbName(slot));
  if (FileModifiedTime(thumbPath) == pictureTime) {
    try {
      thumb.LoadFromFile(thumbPath, kMaxThumbnailPixels);
      return true;
    } catch (const std::exception&) {
    }
  }
  return RebuildSlotThumbnail(slot, thumb);
}

bool TPictureStore::RebuildSlotThumbnail(int slot, TBitmap& thumb) {
  try {
    TBitmap picture;
    picture.LoadFromFile(Path(SlotPictureName(slot)));
    MakeSlotThumbnail(picture, thumb);
  } catch (const std::exception&) {
    return false;  // an unreadable picture keeps the blank thumbnail
  }
  WriteSlotThumbnail(thumb, slot);
  return true;
}

void TPictureStore::WriteSlotThumbnail(const std::string& folder, const TBitmap& thumb, int slot) {
  if (!FolderExists(JoinPath(folder, ImagesFolderName))) return;
  const std::string thumbPath = JoinPath(folder, SlotThumbName(slot));
  try {
    thumb.SaveToFile(thumbPath);
  } catch (const std::exception&) {
    return;
  }
  StampThumbnail(thumbPath, JoinPath(folder, SlotPictureName(slot)));
}
