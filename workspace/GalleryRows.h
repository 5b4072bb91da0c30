#pragma once
// The rows of the picture menu in the top-right corner, which are also the images of its image
// list (ImageListPict), one for one: the face, the two store commands, then one row per gallery
// slot. The one place that maps a slot to its row and image.
#include "pictures/PictureStore.h"

inline constexpr int GalleryFaceRow = 0;
inline constexpr int GalleryStoreRow = 1;
inline constexpr int GalleryStoreAsNewRow = 2;
inline constexpr int GalleryFirstSlotRow = 3;

// The row, and the image, that shows slot n (1 to GallerySlotCount).
constexpr int SlotImageIndex(int slot) { return GalleryFirstSlotRow + slot - 1; }

// Rows the menu shows: the face, the commands and the slots.
inline constexpr int GalleryRowCount = SlotImageIndex(GallerySlotCount) + 1;
