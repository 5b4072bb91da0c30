/*
 * Paints with the palette and tools, drives the picture menu with the mouse and a virtual clock,
 * then reads the results back from three places: the slot files on disk, the window's image list
 * and the screen. Reads change nothing, so a test can compare the three after each command. Menu
 * rows can only be pressed or sampled between OpenGallery and CloseGallery.
 */
#include "tests/workspace/gallery_support.h"

#include <algorithm>
#include <filesystem>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "platform/system/Files.h"
#include "workspace/GalleryRows.h"

void TGalleryTest::SetUp() {
  MakeImagesFolder();
  TPaintTest::SetUp();
}

TColor TGalleryTest::Daub(int row) {
  ChooseColour(0, row);
  TPaintTest::Choose(FormTikoDaub->ToolButton("BtnFill"));
  ClickArea(20, 20);
  return Drawn(0, 0);
}

TColor TGalleryTest::Scribble(int row) {
  ChooseColour(1, row);
  TPaintTest::Choose(FormTikoDaub->ToolButton("BtnPen"));
  // The three points lie on one line, so the middle one, (250, 200), is sure to be under the
  // stroke and is the pixel read back.
  Drag({{100, 100}, {250, 200}, {400, 300}});
  return Drawn(250, 200);
}

namespace {

// A missing file and one that fails to load both give false, which callers turn into clNone or (0,
// 0).
bool LoadSlot(const std::string& path, TBitmap& out) {
  if (!FileExists(path)) return false;
  try {
    out.LoadFromFile(path);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

TColor TGalleryTest::SlotFileColour(int slot) const {
  TBitmap b;
  if (!LoadSlot(InFolder("Images/Image" + std::to_string(slot) + ".bmp"), b)) return clNone;
  return b.Canvas().Pixels(b.Width() / 2, b.Height() / 2);
}

TPoint TGalleryTest::SlotFileSize(int slot) const {
  TBitmap b;
  if (!LoadSlot(InFolder("Images/Image" + std::to_string(slot) + ".bmp"), b)) return {0, 0};
  return {b.Width(), b.Height()};
}

TColor TGalleryTest::ThumbPixel(int slot, int x, int y) const {
  TBitmap image;
  FormTikoDaub->ImageListPict()->GetBitmap(SlotImageIndex(slot), image);
  return image.Canvas().Pixels(x, y);
}

TColor TGalleryTest::ThumbColour(int slot) const { return ThumbPixel(slot, 34, 27); }

std::vector<TColor> TGalleryTest::SlotFileColours() const {
  std::vector<TColor> out;
  for (int slot = 1; slot <= 5; ++slot) out.push_back(SlotFileColour(slot));
  return out;
}

std::vector<TColor> TGalleryTest::ThumbColours() const {
  std::vector<TColor> out;
  for (int slot = 1; slot <= 5; ++slot) out.push_back(ThumbColour(slot));
  return out;
}

std::vector<std::string> TGalleryTest::ImagesEntries() const {
  std::vector<std::string> entries;
  // Directory order is unspecified, hence the sort; subfolders are listed too.
  for (const auto& e : std::filesystem::directory_iterator(Folder / "Images")) entries.push_back(e.path().filename());
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::vector<TColor> TGalleryTest::FillAllSlots() {
  std::vector<TColor> bySlot(5);
  for (int i = 0; i < 5; ++i) {
    // Each store pushes earlier pictures down one slot: the first colour (i = 0, palette row 2)
    // ends in slot 5, the last (row 14) in slot 1. The colours must differ, as an unchanged
    // drawing is not stored again.
    bySlot[4 - i] = Daub(2 + 3 * i);
    Choose(StoreAsNewRow);
  }
  return bySlot;
}

void TGalleryTest::Elapse(int ms) {
  for (int i = 0; i < ms; ++i) {
    Backend().AdvanceTime(1);
    Pump();
  }
}

void TGalleryTest::OpenGallery() {
  TSlideMenu* menu = FormTikoDaub->SlideMenuPict();
  MouseMoveTo(menu, menu->Width() / 2, 10);
  // The limit of 20 ticks makes a stuck menu fail the check below instead of looping forever.
  for (int i = 0; i < 20 && menu->Height() < menu->Bitmap().Height(); ++i) Elapse(menu->Interval());
  ASSERT_EQ(menu->Height(), menu->Bitmap().Height());
}

void TGalleryTest::CloseGallery() {
  TSlideMenu* menu = FormTikoDaub->SlideMenuPict();
  MouseMoveTo(Area(), 200, 200);
  for (int i = 0; i < 20 && menu->TimerRunning(); ++i) Elapse(menu->Interval());
  ASSERT_EQ(menu->Height(), 58);
}

void TGalleryTest::PressRow(int row) {
  TSlideMenu* menu = FormTikoDaub->SlideMenuPict();
  const int x = menu->Width() / 2, y = row * 58 + 29;
  MouseMoveTo(menu, x, y);
  MouseDownAt(menu, x, y);
  MouseUpAt(menu, x, y);
}

void TGalleryTest::Handle(int index) {
  FormTikoDaub->SlideMenuPictButtonClick(FormTikoDaub->SlideMenuPict(), index);
  Pump();
}

TColor TGalleryTest::MenuShows(int x, int y) const { return ShownAt(FormTikoDaub->SlideMenuPict(), x, y); }

bool TGalleryTest::RowFramed(int row) const {
  // The frame's 2-pixel pen runs along the picture's edge, (10, y + 2) to (78, y + 56).
  const int y0 = row * 58;
  // One point on each side; for row 3 (y0 = 174) they are (10, 204), (77, 204), (40, 176) and (40,
  // 229).
  for (TPoint p : {TPoint{10, y0 + 30}, TPoint{77, y0 + 30}, TPoint{40, y0 + 2}, TPoint{40, y0 + 55}})
    if (MenuShows(p.X, p.Y) != clRed) return false;
  return true;
}

// The picture starts at (10, 2) within its row, so this is the same pixel ThumbColour reads, (34,
// 27).
TColor TGalleryTest::RowPictureColour(int row) const { return MenuShows(10 + 34, row * 58 + 2 + 27); }
