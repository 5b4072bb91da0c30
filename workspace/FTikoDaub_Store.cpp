// The window's side of the picture files: the drawing read from its file, and the slot
// thumbnails shown in the picture menu and written back from it. The files themselves are the
// picture store's (pictures/PictureStore.h).
#include <exception>

#include "pictures/PictureRules.h"
#include "pictures/PictureStore.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Picture.h"
#include "platform/ui/PaintBox.h"
#include "workspace/FTikoDaub.h"
#include "workspace/GalleryRows.h"

void TFormTikoDaub::LoadDrawing(const std::string& Name) {
  // Once the undo copy holds the picture the drawing takes a copy of it rather than decoding
  // the file a second time.
  if (FStore->LoadPicture(Name, *FUndoBitmap) != TPictureStore::TLoaded::Loaded) return;
  FDrawBitmap->Assign(*FUndoBitmap);
  FPaintBox->Invalidate();
  // A picture chosen while drawing is kept like a gesture; the working picture read at start
  // is what the file already holds.
  if (Name != WorkingPictureName) DrawingChanged();
}

void TFormTikoDaub::LoadSlotThumbnails() {
  // A thumbnail that does not belong to its slot's picture is made again by the store; a slot
  // without a readable picture keeps its blank image.
  for (int slot = 1; slot <= SlotCount; ++slot)
    if (FStore->LoadSlotThumbnail(slot, *FThumbBitmap)) FImageListPict->Replace(SlotImageIndex(slot), *FThumbBitmap);
  ShowGalleryChanges();
}

void TFormTikoDaub::SaveSlotThumbnails() {
  for (int slot = 1; slot <= SlotCount; ++slot) SaveSlotThumbnail(slot);
}

void TFormTikoDaub::SaveSlotThumbnail(int Slot) {
  MakeBlankThumbnail(*FThumbBitmap);
  FImageListPict->GetBitmap(SlotImageIndex(Slot), *FThumbBitmap);
  FStore->WriteSlotThumbnail(*FThumbBitmap, Slot);
}

void TFormTikoDaub::LoadFittedPicture(const std::string& FileName, TBitmap& Bitmap, bool CopyPixels) {
  // Errors of the load go to the caller.
  FLoadPicture->LoadFromFile(FileName);
  DrawFitted(*FLoadPicture->Graphic(), Bitmap, CopyPixels);
}
