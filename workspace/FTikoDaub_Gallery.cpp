// The picture gallery: the commands of the picture-slot menu in the top-right corner. Row 1
// stores the drawing into the current slot, row 2 stores it as a new picture at the head of the
// gallery (the older ones move down by one, the fifth goes), rows 3 to 7 open slots 1 to 5.
//
// A child's drawing is never lost by a choice here: opening a slot keeps the drawing that was on
// screen as the undo copy, a store that could not be written leaves the gallery as it was, and a
// shift of the slot files that cannot complete is undone before anything is written.
#include "controls/sliding/SlideMenu.h"
#include "pictures/PictureRules.h"
#include "pictures/PictureStore.h"
#include "platform/system/StringList.h"
#include "platform/ui/CustomImageList.h"
#include "platform/ui/PaintBox.h"
#include "workspace/FTikoDaub.h"
#include "workspace/GalleryRows.h"

namespace {

// The menu's rows as item lines: no captions, all enabled, row k showing picture k, slot 1's row
// marked. Rows 8 and 9 lie beyond the rows shown.
TStringList GalleryItemLines() {
  TStringList lines;
  for (int k = 0; k < 10; ++k)
    lines.Add(std::string(" | True | ") + (k == SlotImageIndex(1) ? "True" : "False") + " | " + std::to_string(k));
  return lines;
}

}  // namespace

void TFormTikoDaub::CreateSlideMenuPict() {
  auto* menu = new TSlideMenu(this);
  FSlideMenuPict = menu;
  menu->Name = "SlideMenuPict";
  menu->SetParent(this);
  // Closed it shows the face row only; every row is as high as the closed menu.
  menu->SetBounds(700, 26, 92, 58);
  menu->SetAnchors(akTop | akRight);
  menu->SetButtonCount(GalleryRowCount);
  menu->BtnOffSet = 1;
  menu->Direction = slbToDown;
  menu->StepIn = 40;
  menu->StepOut = 80;
  menu->SetInterval(50);
  menu->CloseOnClick = false;  // the child sees the gallery change under the pointer
  menu->AutoSize = false;
  menu->CheckRect = true;  // the current slot's thumbnail is framed in red
  menu->SetImageList(FImageListPict);
  menu->SetTextTransparent(true);
  menu->SetPatternHolder(FPatternHolder);
  menu->SetBevelWidth(1);
  menu->SetColor(clBtnFace);
  TStringList hints;
  for (int k = 0; k < 11; ++k) hints.Add("");
  menu->SetHints(hints);
  menu->SetItems(GalleryItemLines());
  menu->OnButtonClick = [this](TObject* sender, int index) { SlideMenuPictButtonClick(sender, index); };
  menu->OnSlideOpen = [menu](TObject*) { PlayCue(TCue::Whoosh, *menu); };
}

void TFormTikoDaub::SlideMenuPictButtonClick(TObject*, int BtnIndex) {
  if (BtnIndex == GalleryStoreRow)
    StoreIntoCurrentSlot();
  else if (BtnIndex == GalleryStoreAsNewRow)
    StoreAsNewPicture();
  else if (BtnIndex >= GalleryFirstSlotRow && BtnIndex < GalleryFirstSlotRow + SlotCount)
    OpenSlot(BtnIndex - GalleryFirstSlotRow + 1);
  // Anything else, the face row's 0 above all, is no command: the slot and its mark stay.
}

void TFormTikoDaub::StoreIntoCurrentSlot() {
  // A thumbnail shows what its slot file holds: when the file could not be written the old
  // thumbnail stays.
  if (!FStore->StoreIntoSlot(CurrentSlot, *FDrawBitmap)) return;
  PlayCue(TCue::Shutter, *FSlideMenuPict);
  MakeSlotThumbnail(*FDrawBitmap, *FThumbBitmap);
  FImageListPict->Replace(SlotImageIndex(CurrentSlot), *FThumbBitmap);
  // The thumbnails on disk are kept as current as the slots, so that a run that ends without
  // closing leaves none that shows another picture.
  SaveSlotThumbnail(CurrentSlot);
  ShowGalleryChanges();
}

void TFormTikoDaub::StoreAsNewPicture() {
  // The drawing that slot 1 holds already is not stored again: a row of quick taps on "+" would
  // otherwise fill every slot with the same picture and push the others out for good.
  if (FStore->SlotHolds(1, *FDrawBitmap)) {
    MarkCurrentSlot(1);
    return;
  }
  // The drawing and its thumbnail are written first, then the slot files move down and the new
  // ones take slot 1's place: a store that cannot be written, or a shift that could not
  // complete, leaves every slot as it was and the store does nothing.
  if (!FStore->StoreAsNewSlotFiles(*FDrawBitmap, *FThumbBitmap)) return;
  MarkCurrentSlot(1);
  PlayCue(TCue::Shutter, *FSlideMenuPict);
  // The slot thumbnails move down by one exactly as their files did; slot 5's old one goes.
  FImageListPict->Insert(SlotImageIndex(1), *FThumbBitmap);
  FImageListPict->Delete(SlotImageIndex(SlotCount) + 1);
  SaveSlotThumbnails();
  ShowGalleryChanges();
}

void TFormTikoDaub::OpenSlot(int Slot) {
  MarkCurrentSlot(Slot);
  // A slot without a readable picture leaves the drawing as it is; it is still the slot that a
  // following store writes into.
  OpenSlotDrawing(SlotPictureName(Slot));
  ShowGalleryChanges();
}

bool TFormTikoDaub::OpenSlotDrawing(const std::string& Name) {
  // A picture that does not load is kept aside by the store before a store writes over it.
  TBitmap opened;
  if (FStore->LoadPicture(Name, opened) != TPictureStore::TLoaded::Loaded) return false;
  FStore->NoteOpenedPicture(Name, opened);
  FStore->KeepReplacedDrawing(*FDrawBitmap);
  // The drawing that was on screen becomes the undo copy, so one undo brings it back and a
  // second one returns to the opened picture. Storage is exchanged, never copied; each bitmap
  // keeps its canvas settings.
  FUndoBitmap->Exchange(*FDrawBitmap);
  FDrawBitmap->Exchange(opened);
  FPaintBox->Invalidate();
  DrawingChanged();
  return true;
}

void TFormTikoDaub::MarkCurrentSlot(int Slot) {
  // Every slot row is unmarked, not only the one of the slot that was current, so that the mark
  // and CurrentSlot agree whatever happened before.
  for (int slot = 1; slot <= SlotCount; ++slot)
    if (TSlideMenuItem* item = FSlideMenuPict->FindItem(std::int32_t{SlotImageIndex(slot)})) item->Checked = false;
  CurrentSlot = Slot;
  if (TSlideMenuItem* item = FSlideMenuPict->FindItem(std::int32_t{SlotImageIndex(Slot)})) item->Checked = true;
}

void TFormTikoDaub::ShowGalleryChanges() { FSlideMenuPict->UpdateItems(); }
