#pragma once
// The started main window with an "Images" folder, painted as a child paints, and read back as
// the gallery keeps it: the slot files, the slot thumbnails and the drawing.
#include <string>
#include <vector>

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

  // Carries out one choice of the picture menu, by its row.
  void Choose(int row) {
    FormTikoDaub->SlideMenuPictButtonClick(nullptr, row);
    Pump();
  }
  using TPaintTest::Choose;

  static constexpr int StoreRow = 1;
  static constexpr int StoreAsNewRow = 2;
  static int SlotRow(int slot) { return slot + 2; }
};
