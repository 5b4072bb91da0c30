#include "platform/backend/X11Shm.h"

#include <dlfcn.h>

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

}  // namespace

const TX11Shm* TX11Shm::Get() {
  static const TX11Shm* shm = Load();
  return shm;
}
