#pragma once
// A list of same-sized images, drawn by index. Images are stored as bitmaps of the list's
// image size; an image put into the list is its source's top-left image-size area, with white
// where the source is smaller.
#include <memory>
#include <vector>

#include "platform/graphics/Bitmap.h"

class TCanvas;

class TImageList {
 public:
  explicit TImageList(int width = 16, int height = 16);
  ~TImageList();

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // A new image size empties the list.
  void SetSize(int width, int height);
  int AllocBy = 4;  // growth step of the original platform; storage here grows by itself

  int Count() const { return static_cast<int>(FImages.size()); }

  // Returns the index of the new image.
  int Add(const TBitmap& image);
  // The same as Add, but a picture of the list's size is taken over instead of copied (no fresh
  // memory, no copy); image is left empty then.
  int AddTaking(TBitmap& image);
  // The image at index and all after it move up by one; an index beyond the end appends.
  void Insert(int index, const TBitmap& image);
  void Delete(int index);
  void Replace(int index, const TBitmap& image);
  void Clear() { FImages.clear(); }

  // An image let go to bound memory keeps its place and index but holds no pixels: it is drawn
  // (and got) blank white until Replace gives it a picture again.
  void Release(int index);
  bool Held(int index) const { return Valid(index) && FImages[index] != nullptr; }
  int HeldCount() const;
  // The image itself, to draw into; nullptr for an index outside the list or a released image.
  TBitmap* Image(int index) { return Held(index) ? FImages[index].get() : nullptr; }

  // Sizes target to the image size and draws the image into it.
  void GetBitmap(int index, TBitmap& target) const;
  // Draws the image with its top-left corner at (x, y); nothing for an index outside the list.
  // A disabled image is drawn greyed.
  void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const;

 private:
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  std::unique_ptr<TBitmap> MakeImage(const TBitmap& source) const;

  int FWidth;
  int FHeight;
  std::vector<std::unique_ptr<TBitmap>> FImages;
};
