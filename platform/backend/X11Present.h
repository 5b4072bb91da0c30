#pragma once
// Presents rectangles of a window's backing bitmap on its X11 window without waiting for the X
// server: through a shared-memory image (MIT-SHM) on a local display, through the connection
// otherwise. Requests are only flushed, never synchronised. A backing kept in a shared-memory
// store the server has attached (TX11SharedPixels) is read by the server where it lies; any other
// goes through a ring of staging blocks in a shared image, each reused only once the server has
// processed the request that reads it. With a scale above 1 every pixel of the backing is shown as
// a scale x scale block.
#include <memory>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Geometry.h"

struct _XDisplay;
struct _XGC;
struct TX11Shm;
class TX11SharedPixels;

class TX11Presenter {
 public:
  enum TTransport { xtSharedMemory, xtConnection };

  // A presenter for the window, or null when its visual does not hold pixels as TPixel does
  // (TrueColor, red 0xFF0000, green 0xFF00, blue 0xFF, 32 bits a pixel). allowSharedMemory
  // false keeps to the connection. Backings kept in backingPixels (which outlives the presenter)
  // are presented from where they lie at scale 1.
  static std::unique_ptr<TX11Presenter> Create(_XDisplay* display, unsigned long window, bool allowSharedMemory = true,
                                               int scale = 1, const TX11SharedPixels* backingPixels = nullptr);
  ~TX11Presenter();
  TX11Presenter(const TX11Presenter&) = delete;
  TX11Presenter& operator=(const TX11Presenter&) = delete;

  TTransport Transport() const { return FShm ? xtSharedMemory : xtConnection; }
  // Whether the server reads backing where it lies (kept in the store, shared memory, scale 1)
  // rather than from a staged copy.
  bool PresentsInPlace(const TBitmap& backing) const;

  // Copies rect of backing (the window's client area, a pixel for each scale x scale block of
  // the window) onto the window; rect lies within backing. The request waits in the
  // connection's buffer until Flush (or until the buffer fills), so a round of rectangles goes
  // to the server together.
  void Present(const TBitmap& backing, const TRect& rect);
  // Scaled, a window whose size is not a whole number of blocks has a strip at its right and
  // bottom edges that no pixel of the backing covers: painted black, not left to show whatever
  // the screen held.
  void FillBeyond(const TBitmap& backing, int windowWidth, int windowHeight);
  void Flush();

 private:
  class TSharedImage;
  TX11Presenter(_XDisplay* display, unsigned long window, int depth, int scale);
  void PutInPlace(const TBitmap& backing, const TRect& rect);
  bool MakeSharedImage(const TBitmap& backing);
  void PutShared(const TBitmap& backing, const TRect& rect);
  void PutThroughConnection(const TBitmap& backing, const TRect& rect);
  void PutScaledThroughConnection(const TBitmap& backing, const TRect& rect);

  _XDisplay* FDisplay;
  unsigned long FWindow;
  _XGC* FGc;
  int FDepth;
  int FScale;
  const TX11Shm* FShm = nullptr;  // null: the connection carries the pixels
  const TX11SharedPixels* FBackingPixels = nullptr;
  std::unique_ptr<TSharedImage> FShared;
  std::vector<TPixel> FScaled;  // a scaled rectangle on its way through the connection
};
