// The picture files beside the program: the working picture, the slot pictures and their
// thumbnails. Every failure concerns one file and is swallowed; nothing is reported.
#include <cstdint>
#include <exception>
#include <optional>

#include "pictures/PictureRules.h"
#include "pictures/PictureStore.h"
#include "pictures/Util.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Picture.h"
#include "platform/system/AtomicFile.h"
#include "platform/system/Files.h"
#include "platform/ui/PaintBox.h"
#include "workspace/AutoSave.h"
#include "workspace/FTikoDaub.h"
#include "workspace/GalleryRows.h"

bool TFormTikoDaub::SaveDrawing(const std::string& Name) {
  // A background save of the same file must not land after this one.
  if (FAutoSave) FAutoSave->WaitIdle();
  if (!KeepUnreadablePicture(Name)) return false;
  try {
    // Written atomically: a failed save leaves the previous file whole.
    FDrawBitmap->SaveToFile(InProgramFolder(Name));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void TFormTikoDaub::LoadDrawing(const std::string& Name) {
  const std::string path = InProgramFolder(Name);
  if (!FileExists(path)) return;
  try {
    // A file that does not load leaves the bitmap as it was. Once the undo copy holds the
    // picture the drawing takes a copy of it rather than decoding the file a second time.
    FUndoBitmap->LoadFromFile(path);
    FDrawBitmap->Assign(*FUndoBitmap);
    FPaintBox->Invalidate();
    FUnreadablePictures.erase(Name);
  } catch (const std::exception&) {
    NoteUnreadablePicture(Name);
    return;
  }
  // A picture chosen while drawing is kept like a gesture; the working picture read at start
  // is what the file already holds.
  if (Name != WorkingPictureName) DrawingChanged();
}

bool TFormTikoDaub::ShiftSlotFiles() {
  // Slot 5's picture is first only put aside, so that a shift stopped half way (a rename the
  // file system refuses) can be undone and no slot loses its picture. Gaps stay gaps.
  const std::string last = InProgramFolder(SlotPictureName(SlotCount));
  const std::string aside = InProgramFolder(SlotAsideName());
  const bool hadLast = FileExists(last);
  if (hadLast) {
    DeleteFile(aside);  // left over from a run that ended in the middle of a shift
    if (!RenameFile(last, aside)) return false;
  }
  for (int slot = 4; slot >= 1; --slot) {
    const std::string from = InProgramFolder(SlotPictureName(slot));
    if (!FileExists(from) || RenameFile(from, InProgramFolder(SlotPictureName(slot + 1)))) continue;
    // Move back what has moved, the lowest first: each move back frees the place of the next.
    for (int back = slot + 1; back <= 4; ++back) {
      const std::string now = InProgramFolder(SlotPictureName(back + 1));
      if (FileExists(now)) RenameFile(now, InProgramFolder(SlotPictureName(back)));
    }
    if (hadLast) RenameFile(aside, last);
    return false;
  }
  if (hadLast) PushOutOfGallery(aside);
  return true;
}

namespace {

// Fills a file with bitmap as a BMP picture.
std::function<bool(std::FILE*)> BmpWriter(const TBitmap& bitmap) {
  return [&bitmap](std::FILE* stream) {
    return WriteBmp(bitmap, [stream](const unsigned char* data, std::size_t size) {
      return std::fwrite(data, 1, size, stream) == size;
    });
  };
}

}  // namespace

bool TFormTikoDaub::StoreAsNewSlotFiles() {
  // The new picture and its thumbnail are written in full beside slot 1's files before any slot
  // file moves: a store that cannot be written (a full disk) fails here and the gallery stays
  // exactly as it was.
  std::optional<TStagedFile> picture;
  std::optional<TStagedFile> thumb;
  try {
    picture.emplace(InProgramFolder(SlotPictureName(1)), BmpWriter(*FDrawBitmap));
    MakeSlotThumbnail(*FDrawBitmap, *FThumbBitmap);
    thumb.emplace(InProgramFolder(SlotThumbName(1)), BmpWriter(*FThumbBitmap));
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
    FThumbBitmap->SetWidth(0);
    FThumbBitmap->SetWidth(ThumbWidth);
    return true;
  }
  try {
    thumb->Place();
    if (const std::optional<std::int64_t> pictureTime = FileModifiedTime(picture->Target()))
      SetFileModifiedTime(thumb->Target(), *pictureTime);
  } catch (const std::exception&) {
    // Made again from the picture at the next start.
  }
  return true;
}

// A thumbnail file is written with the modification time of the slot picture it was made from.
// Renaming keeps both times, so a thumbnail belongs to the picture beside it exactly when the two
// times agree; after a run that ended between writing a picture and its thumbnail, or in the
// middle of moving the slots down, they differ and the thumbnail is made again from the picture.
void TFormTikoDaub::LoadSlotThumbnails() {
  for (int slot = 1; slot <= SlotCount; ++slot) {
    const std::optional<std::int64_t> pictureTime = FileModifiedTime(InProgramFolder(SlotPictureName(slot)));
    // A slot without a picture shows blank, whatever thumbnail was left for it.
    if (!pictureTime) continue;
    const std::string thumb = InProgramFolder(SlotThumbName(slot));
    if (FileModifiedTime(thumb) == pictureTime) {
      try {
        FThumbBitmap->LoadFromFile(thumb, kMaxThumbnailPixels);
        FImageListPict->Replace(SlotImageIndex(slot), *FThumbBitmap);
        continue;
      } catch (const std::exception&) {
      }
    }
    RebuildSlotThumbnail(slot);
  }
  ShowGalleryChanges();
}

void TFormTikoDaub::RebuildSlotThumbnail(int Slot) {
  try {
    TBitmap picture;
    picture.LoadFromFile(InProgramFolder(SlotPictureName(Slot)));
    MakeSlotThumbnail(picture, *FThumbBitmap);
  } catch (const std::exception&) {
    return;  // an unreadable picture keeps the blank thumbnail
  }
  FImageListPict->Replace(SlotImageIndex(Slot), *FThumbBitmap);
  SaveSlotThumbnail(Slot);
}

void TFormTikoDaub::SaveSlotThumbnails() {
  for (int slot = 1; slot <= SlotCount; ++slot) SaveSlotThumbnail(slot);
}

void TFormTikoDaub::SaveSlotThumbnail(int Slot) {
  // The program creates no folder: without "Images" nothing is saved.
  if (!FolderExists(InProgramFolder(ImagesFolderName))) return;
  try {
    FThumbBitmap->SetWidth(0);
    FThumbBitmap->SetWidth(ThumbWidth);
    FImageListPict->GetBitmap(SlotImageIndex(Slot), *FThumbBitmap);
  } catch (const std::exception&) {
    return;
  }
  WriteSlotThumbnail(*FThumbBitmap, Slot);
}

void TFormTikoDaub::WriteSlotThumbnail(const TBitmap& Thumb, int Slot) {
  const std::string thumb = InProgramFolder(SlotThumbName(Slot));
  try {
    Thumb.SaveToFile(thumb);
  } catch (const std::exception&) {
    return;
  }
  if (const std::optional<std::int64_t> pictureTime = FileModifiedTime(InProgramFolder(SlotPictureName(Slot))))
    SetFileModifiedTime(thumb, *pictureTime);
}

void TFormTikoDaub::LoadFittedPicture(const std::string& FileName, TBitmap& Bitmap, bool CopyPixels) {
  // Errors of the load go to the caller.
  FLoadPicture->LoadFromFile(FileName);
  DrawFitted(*FLoadPicture->Graphic(), Bitmap, CopyPixels);
}
