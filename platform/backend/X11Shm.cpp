/*
 * Looks up the shared-memory calls in libXext, decides whether a display can use them, and makes
 * and frees segments. Get keeps the result of the one Load, failure included, and For adds the
 * checks on the display. AttachNewSegment borrows the process-wide X error handler and a file-wide
 * flag, so two threads must not run it at once.
 */
#include "platform/backend/X11Shm.h"

#include <dlfcn.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <string_view>

namespace {

template <typename F>
bool Find(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

// The library stays loaded for the life of the process, as it does for SDL.
const TX11Shm* Load() {
  static TX11Shm shm;
  void* library = dlopen("libXext.so.6", RTLD_NOW | RTLD_LOCAL);
  if (!library) return nullptr;
  bool found = Find(library, "XShmQueryExtension", shm.QueryExtension) && Find(library, "XShmAttach", shm.Attach) &&
               Find(library, "XShmDetach", shm.Detach) && Find(library, "XShmPutImage", shm.PutImage);
  return found ? &shm : nullptr;
}

// Shared memory only means something to a server on this machine.
bool LocalDisplay(Display* d) {
  std::string_view name = DisplayString(d) ? DisplayString(d) : "";
  return name.starts_with(':') || name.starts_with("unix:");
}

constexpr int kNativeByteOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;

bool GAttachFailed = false;
int OnAttachError(Display*, XErrorEvent*) {
  GAttachFailed = true;
  return 0;
}

}  // namespace

const TX11Shm* TX11Shm::Get() {
  static const TX11Shm* shm = Load();
  return shm;
}

const TX11Shm* TX11Shm::For(Display* d) {
  const TX11Shm* shm = Get();
  return shm && LocalDisplay(d) && ImageByteOrder(d) == kNativeByteOrder && shm->QueryExtension(d) ? shm : nullptr;
}

bool TX11Shm::AttachNewSegment(Display* d, std::size_t bytes, XShmSegmentInfo& info) const {
  info = {};
  info.readOnly = True;
  info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (info.shmid < 0) return false;
  void* at = shmat(info.shmid, nullptr, 0);
  bool attached = false;
  if (at != reinterpret_cast<void*>(-1)) {
    info.shmaddr = static_cast<char*>(at);
    // A server that cannot reach the segment answers with an error, caught here.
    XSync(d, False);
    // The sync before this gives errors of earlier requests to the previous handler; the sync
    // after Attach brings in this request's answer while OnAttachError is still installed.
    GAttachFailed = false;
    auto previous = XSetErrorHandler(OnAttachError);
    const bool sent = Attach(d, &info);
    XSync(d, False);
    XSetErrorHandler(previous);
    attached = sent && !GAttachFailed;
  }
  // Marked on failure too, but only after the server has had its chance to attach, since the last
  // detach destroys a marked segment.
  shmctl(info.shmid, IPC_RMID, nullptr);
  if (!attached && info.shmaddr) shmdt(info.shmaddr);
  if (!attached) info = {};
  return attached;
}

void TX11Shm::FreeSegment(Display* d, XShmSegmentInfo& info) const {
  // Both a failed attach and an earlier free leave the address null, so calling again does
  // nothing.
  if (!info.shmaddr) return;
  Detach(d, &info);
  shmdt(info.shmaddr);
  info = {};
}
