#include "platform/backend/WaylandShmPresent.h"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/backend/ScaledCopy.h"
#include "platform/backend/WaylandSharedPixels.h"

namespace {

// More buffers than this are not made; while all are held the drawing waits for one.
constexpr std::size_t kMostBuffers = 3;
// A list of missed rectangles longer than this becomes the one rectangle around them.
constexpr std::size_t kMostMissed = 16;
// How long a full socket to the compositor is waited on before the data is left queued.
constexpr int kLongestWriteWaitMs = 1000;

TRect Around(const std::vector<TRect>& rects) {
  TRect r = rects.front();
  for (const TRect& other : rects) r = r.United(other);
  return r;
}

}  // namespace

struct TWaylandShmPresenter::TBuffer {
  wl_buffer* Buffer = nullptr;
  TPixel* Pixels = nullptr;
  std::size_t Bytes = 0;
  bool Held = false;          // the compositor may still read it
  std::vector<TRect> Missed;  // logical areas presented since it was last drawn into

  ~TBuffer() {
    if (Buffer) wl_buffer_destroy(Buffer);
    if (Pixels) munmap(Pixels, Bytes);
  }
};

namespace {

void Released(void* data, wl_buffer*) { static_cast<TWaylandShmPresenter::TBuffer*>(data)->Held = false; }
const wl_buffer_listener kBufferListener = {Released};

}  // namespace

std::unique_ptr<TWaylandShmPresenter> TWaylandShmPresenter::Create(wl_display* display, wl_surface* surface, int scale,
                                                                   TWaylandSharedPixels* backingPixels) {
  if (!display || !surface) return nullptr;
  std::unique_ptr<TWaylandShmPresenter> presenter(new TWaylandShmPresenter(display, surface, scale, backingPixels));
  if (!presenter->FShm.Bind()) return nullptr;
  return presenter;
}

TWaylandShmPresenter::TWaylandShmPresenter(wl_display* display, wl_surface* surface, int scale,
                                           TWaylandSharedPixels* backingPixels)
    : FDisplay(display), FSurface(surface), FScale(std::max(scale, 1)), FBackingPixels(backingPixels), FShm(display) {}

TWaylandShmPresenter::~TWaylandShmPresenter() { FBuffers.clear(); }

std::unique_ptr<TWaylandShmPresenter::TBuffer> TWaylandShmPresenter::NewBuffer() {
  auto buffer = std::make_unique<TBuffer>();
  const int stride = FWidth * 4;
  buffer->Bytes = static_cast<std::size_t>(stride) * FHeight;
  const int fd = memfd_create("tikodaub-window", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  if (ftruncate(fd, static_cast<off_t>(buffer->Bytes)) != 0) {
    close(fd);
    return nullptr;
  }
  void* pixels = mmap(nullptr, buffer->Bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  buffer->Pixels = static_cast<TPixel*>(pixels);
  wl_shm_pool* pool = wl_shm_create_pool(FShm.Shm(), fd, static_cast<int32_t>(buffer->Bytes));
  buffer->Buffer = wl_shm_pool_create_buffer(pool, 0, FWidth, FHeight, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  wl_buffer_add_listener(buffer->Buffer, &kBufferListener, buffer.get());
  // Nothing of the window is in it yet.
  buffer->Missed.push_back({0, 0, FWidth / FScale, FHeight / FScale});
  return buffer;
}

void TWaylandShmPresenter::Resize(int width, int height) {
  if (width == FWidth && height == FHeight) return;
  FDrawing = nullptr;
  FDamage.clear();
  FBuffers.clear();
  FWidth = width;
  FHeight = height;
}

// A buffer the compositor has let go of, or a new one while fewer than the most exist; the
// compositor is asked once to answer what it has done before giving up for this round.
TWaylandShmPresenter::TBuffer* TWaylandShmPresenter::FreeBuffer() {
  for (int attempt = 0; attempt < 2; ++attempt) {
    wl_display_dispatch_queue_pending(FDisplay, FShm.Queue());
    for (auto& buffer : FBuffers)
      if (!buffer->Held) return buffer.get();
    if (FBuffers.size() < kMostBuffers) {
      if (auto buffer = NewBuffer()) {
        FBuffers.push_back(std::move(buffer));
        return FBuffers.back().get();
      }
      return nullptr;
    }
    WriteOut();
    wl_display_roundtrip_queue(FDisplay, FShm.Queue());
  }
  return nullptr;
}

void TWaylandShmPresenter::CopyToBuffer(TBuffer& buffer, const TBitmap& backing, const TRect& rect) {
  const TRect r = rect.Intersected(
      {0, 0, std::min(FWidth / FScale, backing.Width()), std::min(FHeight / FScale, backing.Height())});
  if (r.IsEmpty()) return;
  TPixel* at =
      buffer.Pixels + static_cast<std::size_t>(r.Top) * FScale * FWidth + static_cast<std::size_t>(r.Left) * FScale;
  CopyScaled(backing, r, FScale, at, static_cast<std::size_t>(FWidth));
  FDamage.push_back({r.Left * FScale, r.Top * FScale, r.Right * FScale, r.Bottom * FScale});
}

// The backing attached as it lies: the presenter's own buffers are given up (they would have
// missed these rectangles), and the flush commits the backing with the damage gathered here.
bool TWaylandShmPresenter::PresentInPlace(const TBitmap& backing, const TRect& rect, int width, int height) {
  if (!FBackingPixels || FScale != 1 || backing.Width() != width || backing.Height() != height) return false;
  bool made = false;
  wl_buffer* buffer = FBackingPixels->BufferOf(backing.Bits(), width, height, &made);
  if (!buffer) return false;
  FDrawing = nullptr;
  FBuffers.clear();
  FWidth = width;
  FHeight = height;
  // A buffer the surface has not shown yet is shown whole.
  const bool whole = made || buffer != FShownInPlace;
  const TRect r = whole ? TRect{0, 0, width, height} : rect.Intersected({0, 0, width, height});
  if (whole) FDamage.clear();
  FInPlace = FShownInPlace = buffer;
  if (!r.IsEmpty()) FDamage.push_back(r);
  return true;
}

void TWaylandShmPresenter::Present(const TBitmap& backing, const TRect& rect, int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (PresentInPlace(backing, rect, width, height)) return;
  FInPlace = FShownInPlace = nullptr;
  Resize(width, height);
  if (!FDrawing && (FDrawing = FreeBuffer())) {
    for (const TRect& missed : FDrawing->Missed) CopyToBuffer(*FDrawing, backing, missed);
    FDrawing->Missed.clear();
  }
  // Every buffer held: the rectangle waits in their missed lists for the next present.
  for (auto& buffer : FBuffers) {
    if (buffer.get() == FDrawing) continue;
    buffer->Missed.push_back(rect);
    if (buffer->Missed.size() > kMostMissed) buffer->Missed = {Around(buffer->Missed)};
  }
  if (FDrawing) CopyToBuffer(*FDrawing, backing, rect);
}

void TWaylandShmPresenter::Flush() {
  if (FInPlace) {
    Commit(FInPlace);
    FInPlace = nullptr;
    return;
  }
  if (!FDrawing) return;
  Commit(FDrawing->Buffer);
  FDrawing->Held = true;
  FDrawing = nullptr;
}

// Attaches buffer with the damage gathered since the last commit, and commits it.
void TWaylandShmPresenter::Commit(wl_buffer* buffer) {
  WriteOut();
  wl_surface_attach(FSurface, buffer, 0, 0);
  const bool inPixels =
      wl_proxy_get_version(reinterpret_cast<wl_proxy*>(FSurface)) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION;
  if (inPixels && FDamage.size() <= kMostMissed) {
    for (const TRect& r : FDamage) wl_surface_damage_buffer(FSurface, r.Left, r.Top, r.Width(), r.Height());
  } else if (inPixels) {
    const TRect r = Around(FDamage);
    wl_surface_damage_buffer(FSurface, r.Left, r.Top, r.Width(), r.Height());
  } else {
    wl_surface_damage(FSurface, 0, 0, INT32_MAX, INT32_MAX);
  }
  wl_surface_commit(FSurface);
  FDamage.clear();
  WriteOut();
}

// Writes the queued requests to the compositor. Its socket may be full while it is busy: the
// client library fails for good when its own buffer overflows, so the data is written out here,
// waiting for the socket to take it, before more is queued.
void TWaylandShmPresenter::WriteOut() {
  while (wl_display_flush(FDisplay) < 0 && errno == EAGAIN) {
    pollfd writable{wl_display_get_fd(FDisplay), POLLOUT, 0};
    if (poll(&writable, 1, kLongestWriteWaitMs) <= 0) return;
  }
}
