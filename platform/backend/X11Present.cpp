#include "platform/backend/X11Present.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "platform/backend/PresentRing.h"
#include "platform/backend/ScaledCopy.h"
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
  return v && (v->c_class == TrueColor || v->c_class == DirectColor) && v->red_mask == 0xFF0000 && v->green_mask == 0xFF00 &&
         v->blue_mask == 0xFF && (a.depth == 24 || a.depth == 32) && BitsPerPixel(d, a.depth) == 32;
}

// Shared memory only means something to a server on this machine.
bool LocalDisplay(Display* d) {
  std::string_view name = DisplayString(d) ? DisplayString(d) : "";
  return name.starts_with(':') || name.starts_with("unix:");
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

bool GAttachFailed = false;
int OnAttachError(Display*, XErrorEvent*) {
  GAttachFailed = true;
  return 0;
}

}  // namespace

// A segment of shared memory attached to the server, read by it, written by us in ring blocks.
class TX11Presenter::TSharedImage {
 public:
  // Null when the segment cannot be made or the server cannot attach it.
  static std::unique_ptr<TSharedImage> Create(Display* d, const TX11Shm& shm, int depth, int width, int height) {
    std::unique_ptr<TSharedImage> image(new TSharedImage(d, shm, depth, width, height));
    return image->Attach() ? std::move(image) : nullptr;
  }

  ~TSharedImage() {
    if (FAttached) FShm.Detach(FDisplay, &FInfo);
    // The server keeps its own mapping until it handles the detach; the segment, marked for
    // removal, goes when both are gone.
    if (FInfo.shmaddr) shmdt(FInfo.shmaddr);
  }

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
      : FDisplay(d), FShm(shm), FWidth(width), FHeight(height),
        FRing(static_cast<std::size_t>(width) * height * kPixelBytes), FImage(PixelImage(depth)) {
    FInfo.shmid = -1;
    FInfo.shmaddr = nullptr;
    FInfo.readOnly = True;  // the server only reads the pixels
    FImage.obdata = reinterpret_cast<char*>(&FInfo);
  }

  bool Attach() {
    FInfo.shmid = shmget(IPC_PRIVATE, FRing.Capacity(), IPC_CREAT | 0600);
    if (FInfo.shmid < 0) return false;
    void* at = shmat(FInfo.shmid, nullptr, 0);
    if (at != reinterpret_cast<void*>(-1)) {
      FInfo.shmaddr = static_cast<char*>(at);
      FAttached = AttachToServer();
    }
    shmctl(FInfo.shmid, IPC_RMID, nullptr);  // freed once every side has detached
    return FAttached;
  }

  // A server that cannot reach the segment answers with an error, caught here.
  bool AttachToServer() {
    XSync(FDisplay, False);
    GAttachFailed = false;
    auto previous = XSetErrorHandler(OnAttachError);
    bool sent = FShm.Attach(FDisplay, &FInfo);
    XSync(FDisplay, False);
    XSetErrorHandler(previous);
    return sent && !GAttachFailed;
  }

  Display* FDisplay;
  const TX11Shm& FShm;
  int FWidth, FHeight;
  TPresentRing FRing;
  XShmSegmentInfo FInfo{};
  XImage FImage;
  bool FAttached = false;
};

std::unique_ptr<TX11Presenter> TX11Presenter::Create(Display* d, unsigned long window, bool allowSharedMemory,
                                                     int scale) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(d, window, &attributes) || !HoldsPixelsAsTPixel(d, attributes)) return nullptr;
  std::unique_ptr<TX11Presenter> presenter(new TX11Presenter(d, window, attributes.depth, std::max(scale, 1)));
  const TX11Shm* shm = allowSharedMemory ? TX11Shm::Get() : nullptr;
  if (shm && LocalDisplay(d) && ImageByteOrder(d) == kNativeByteOrder && shm->QueryExtension(d))
    presenter->FShm = shm;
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
  if (FShm && !(FShared && FShared->Fits(backing.Width() * FScale, backing.Height() * FScale)) &&
      !MakeSharedImage(backing))
    FShm = nullptr;
  if (FShm) PutShared(backing, rect);
  else PutThroughConnection(backing, rect);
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
