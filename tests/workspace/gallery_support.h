#pragma once
// The started main window with an "Images" folder, painted as a child paints, and read back as
// the gallery keeps it: the slot files, the slot thumbnails and the drawing.
#include <string>
#include <vector>

#include "controls/sliding/SlideMenu.h"
#include "tests/workspace/paint_support.h"

class TGalleryTest : public TPaintTest {
 protected:
  void SetUp() override;

  // Covers the whole drawing with the colour of palette cell (0, row) by the fill tool, as one
  // gesture, and returns that colour.
  TColor Daub(int row);
  // A pen stroke across the drawing from (100, 100) to (400, 300) in the colour of palette
  // cell (1, row); returns that colour.
  TColor Scribble(int row);
  // The colour at the middle of a slot's picture file; clNone when it has no readable file.
  TColor SlotFileColour(int slot) const;
  // The size of a slot's picture file; (0, 0) when it has no readable file.
  TPoint SlotFileSize(int slot) const;
  // The colour of a slot's thumbnail in the menu's image list, at its middle.
  TColor ThumbColour(int slot) const;
  // The colour of a slot's thumbnail at one of its pixels.
  TColor ThumbPixel(int slot, int x, int y) const;
  // The colours of all five slot files and all five thumbnails, slot 1 first.
  std::vector<TColor> SlotFileColours() const;
  std::vector<TColor> ThumbColours() const;
  // The names in the "Images" folder, sorted.
  std::vector<std::string> ImagesEntries() const;
  // Five slots holding five different colours, stored as new pictures one after the other: slot
  // 1 holds the last of them. Returns the colours by slot.
  std::vector<TColor> FillAllSlots();

  // ---- the picture menu, driven with the mouse ----
  // Lets the virtual clock run ms milliseconds, handling what falls due.
  void Elapse(int ms);
  // The pointer onto the closed menu's face, then ticks until the menu is fully open.
  void OpenGallery();
  // The pointer onto the drawing area, then ticks until the menu is closed again.
  void CloseGallery();
  // On the open menu: the pointer onto a row, the left button pressed and released there.
  void PressRow(int row);
  // One choice of the picture menu as a child makes it: open the menu, click the row, leave.
  void Choose(int row) {
    OpenGallery();
    PressRow(row);
    CloseGallery();
  }
  using TPaintTest::Choose;
  // The window's handler called with any index, as no mouse can produce it.
  void Handle(int index);

  // What the screen shows at a point of the menu (menu coordinates).
  TColor MenuShows(int x, int y) const;
  // The open menu's row of a slot shows the red check frame round its picture.
  bool RowFramed(int row) const;
  // The colour the open menu shows in the middle of a slot row's picture.
  TColor RowPictureColour(int row) const;

  static constexpr int StoreRow = 1;
  static constexpr int StoreAsNewRow = 2;
  static int SlotRow(int slot) { return slot + 2; }
};
