#include "platform/backend/X11Present.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/backend/PresentRing.h"
#include "platform/backend/ScaledCopy.h"
#include "platform/backend/X11SharedPixels.h"
#include "platform/backend/X11Shm.h"

namespace {

constexpr int kNativeByteOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
constexpr int kPixelBytes = sizeof(TPixel);

int BitsPerPixel(Display* d, int depth) {
  int count = 0, bits = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(d, &count);
  for (int i = 0; i < count; ++i)
    if (formats[i].depth == depth) bits = formats[i].bits_per_pixel;
  if (formats) XFree(formats);
  return bits;
}

// DirectColor counts too: SDL gives its windows such a visual with a linear colour map, so
// channel values reach the screen unchanged, as they do on its own window surface.
bool HoldsPixelsAsTPixel(Display* d, const XWindowAttributes& a) {
  const Visual* v = a.visual;
  return v && (v->c_class == TrueColor || v->c_class == DirectColor) && v->red_mask == 0xFF0000 &&
         v->green_mask == 0xFF00 && v->blue_mask == 0xFF && (a.depth == 24 || a.depth == 32) &&
         BitsPerPixel(d, a.depth) == 32;
}

// An image header describing rows of TPixel; data and size are filled in for each put.
XImage PixelImage(int depth) {
  XImage image{};
  image.width = image.height = 1;
  image.format = ZPixmap;
  image.byte_order = kNativeByteOrder;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = kNativeByteOrder;
  image.bitmap_pad = 32;
  image.depth = depth;
  image.bytes_per_line = kPixelBytes;
  image.bits_per_pixel = 32;
  image.red_mask = 0xFF0000;
  image.green_mask = 0xFF00;
  image.blue_mask = 0xFF;
  XInitImage(&image);
  return image;
}

// The store's segment that holds all of backing's pixels, or null.
const XShmSegmentInfo* SegmentHolding(const TX11SharedPixels* store, const TBitmap& backing) {
  const std::size_t bytes = static_cast<std::size_t>(backing.Width()) * backing.Height() * kPixelBytes;
  return store && !backing.Empty() ? store->SegmentOf(backing.Bits(), bytes) : nullptr;
}

}  // namespace

// A segment of shared memory attached to the server, read by it, written by us in ring blocks.
class TX11Presenter::TSharedImage {
 public:
  // Null when the segment cannot be made or the server cannot attach it.
  static std::unique_ptr<TSharedImage> Create(Display* d, const TX11Shm& shm, int depth, int width, int height) {
    std::unique_ptr<TSharedImage> image(new TSharedImage(d, shm, depth, width, height));
    return shm.AttachNewSegment(d, image->FRing.Capacity(), image->FInfo) ? std::move(image) : nullptr;
  }

  ~TSharedImage() { FShm.FreeSegment(FDisplay, FInfo); }

  bool Fits(int width, int height) const { return FWidth == width && FHeight == height; }

  // Copies rect of backing, scaled, into a free block, waiting for the server only when none is
  // free. Returns the image the put request must name; it is valid until the next call.
  XImage& Stage(const TBitmap& backing, const TRect& rect, int scale) {
    const int width = rect.Width() * scale, height = rect.Height() * scale;
    std::size_t rowBytes = static_cast<std::size_t>(width) * kPixelBytes;
    std::size_t bytes = rowBytes * height;
    std::optional<std::size_t> at = FRing.Reserve(bytes, NextRequest(FDisplay), LastKnownRequestProcessed(FDisplay));
    if (!at) {
      XSync(FDisplay, False);
      FRing.Clear();
      at = FRing.Reserve(bytes, NextRequest(FDisplay), LastKnownRequestProcessed(FDisplay));
    }
    char* block = FInfo.shmaddr + *at;
    CopyScaled(backing, rect, scale, reinterpret_cast<TPixel*>(block), static_cast<std::size_t>(width));
    FImage.width = width;
    FImage.height = height;
    FImage.bytes_per_line = static_cast<int>(rowBytes);
    FImage.data = block;
    return FImage;
  }

 private:
  TSharedImage(Display* d, const TX11Shm& shm, int depth, int width, int height)
      : FDisplay(d),
        FShm(shm),
        FWidth(width),
        FHeight(height),
        FRing(static_cast<std::size_t>(width) * height * kPixelBytes),
        FImage(PixelImage(depth)) {
    FImage.obdata = reinterpret_cast<char*>(&FInfo);
  }

  Display* FDisplay;
  const TX11Shm& FShm;
  int FWidth, FHeight;
  TPresentRing FRing;
  XShmSegmentInfo FInfo{};
  XImage FImage;
};

std::unique_ptr<TX11Presenter> TX11Presenter::Create(Display* d, unsigned long window, bool allowSharedMemory,
                                                     int scale, const TX11SharedPixels* backingPixels) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(d, window, &attributes) || !HoldsPixelsAsTPixel(d, attributes)) return nullptr;
  std::unique_ptr<TX11Presenter> presenter(new TX11Presenter(d, window, attributes.depth, std::max(scale, 1)));
  if (allowSharedMemory) presenter->FShm = TX11Shm::For(d);
  presenter->FBackingPixels = backingPixels;
  return presenter;
}

TX11Presenter::TX11Presenter(Display* d, unsigned long window, int depth, int scale)
    : FDisplay(d), FWindow(window), FDepth(depth), FScale(scale) {
  XGCValues values{};
  values.graphics_exposures = False;
  FGc = XCreateGC(d, window, GCGraphicsExposures, &values);
}

TX11Presenter::~TX11Presenter() {
  FShared.reset();
  XFreeGC(FDisplay, FGc);
  XFlush(FDisplay);
}

void TX11Presenter::Present(const TBitmap& backing, const TRect& rect) {
  if (rect.IsEmpty()) return;
  if (PresentsInPlace(backing)) return PutInPlace(backing, rect);
  if (FShm && !(FShared && FShared->Fits(backing.Width() * FScale, backing.Height() * FScale)) &&
      !MakeSharedImage(backing))
    FShm = nullptr;
  if (FShm)
    PutShared(backing, rect);
  else
    PutThroughConnection(backing, rect);
}

void TX11Presenter::FillBeyond(const TBitmap& backing, int windowWidth, int windowHeight) {
  const int right = backing.Width() * FScale, bottom = backing.Height() * FScale;
  if (windowWidth <= right && windowHeight <= bottom) return;
  XSetForeground(FDisplay, FGc, 0);
  if (windowWidth > right)
    XFillRectangle(FDisplay, FWindow, FGc, right, 0, static_cast<unsigned>(windowWidth - right),
                   static_cast<unsigned>(windowHeight));
  if (windowHeight > bottom)
    XFillRectangle(FDisplay, FWindow, FGc, 0, bottom, static_cast<unsigned>(std::min(windowWidth, right)),
                   static_cast<unsigned>(windowHeight - bottom));
}

void TX11Presenter::Flush() { XFlush(FDisplay); }

// The server reads the backing when it comes to the request, so pixels drawn in between may show
// a moment early; they are presented themselves right after, and the screen ends as the backing
// is. A segment freed meanwhile stays readable to the server until it handles the detach, which
// is queued behind this request.
void TX11Presenter::PutInPlace(const TBitmap& backing, const TRect& rect) {
  XImage image = PixelImage(FDepth);
  image.width = backing.Width();
  image.height = backing.Height();
  image.bytes_per_line = backing.Width() * kPixelBytes;
  image.data = const_cast<char*>(reinterpret_cast<const char*>(backing.Bits()));
  image.obdata = reinterpret_cast<char*>(const_cast<XShmSegmentInfo*>(SegmentHolding(FBackingPixels, backing)));
  FShm->PutImage(FDisplay, FWindow, FGc, &image, rect.Left, rect.Top, rect.Left, rect.Top,
                 static_cast<unsigned>(rect.Width()), static_cast<unsigned>(rect.Height()), False);
}

bool TX11Presenter::PresentsInPlace(const TBitmap& backing) const {
  return FShm && FScale == 1 && SegmentHolding(FBackingPixels, backing);
}

bool TX11Presenter::MakeSharedImage(const TBitmap& backing) {
  FShared.reset();
  FShared = TSharedImage::Create(FDisplay, *FShm, FDepth, backing.Width() * FScale, backing.Height() * FScale);
  return FShared != nullptr;
}

void TX11Presenter::PutShared(const TBitmap& backing, const TRect& rect) {
  XImage& image = FShared->Stage(backing, rect, FScale);
  FShm->PutImage(FDisplay, FWindow, FGc, &image, 0, 0, rect.Left * FScale, rect.Top * FScale,
                 static_cast<unsigned>(image.width), static_cast<unsigned>(image.height), False);
}

// Xlib copies the rows into its request buffer before returning, so the backing itself (or,
// scaled, the rectangle's blocks) can be the image.
void TX11Presenter::PutThroughConnection(const TBitmap& backing, const TRect& rect) {
  if (FScale > 1) return PutScaledThroughConnection(backing, rect);
  XImage image = PixelImage(FDepth);
  image.width = backing.Width();
  image.height = backing.Height();
  image.bytes_per_line = backing.Width() * kPixelBytes;
  image.data = const_cast<char*>(reinterpret_cast<const char*>(backing.Bits()));
  XPutImage(FDisplay, FWindow, FGc, &image, rect.Left, rect.Top, rect.Left, rect.Top,
            static_cast<unsigned>(rect.Width()), static_cast<unsigned>(rect.Height()));
}

void TX11Presenter::PutScaledThroughConnection(const TBitmap& backing, const TRect& rect) {
  const int width = rect.Width() * FScale, height = rect.Height() * FScale;
  FScaled.resize(static_cast<std::size_t>(width) * height);
  CopyScaled(backing, rect, FScale, FScaled.data(), static_cast<std::size_t>(width));
  XImage image = PixelImage(FDepth);
  image.width = width;
  image.height = height;
  image.bytes_per_line = width * kPixelBytes;
  image.data = reinterpret_cast<char*>(FScaled.data());
  XPutImage(FDisplay, FWindow, FGc, &image, 0, 0, rect.Left * FScale, rect.Top * FScale, static_cast<unsigned>(width),
            static_cast<unsigned>(height));
}
