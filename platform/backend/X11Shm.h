#pragma once
// The MIT shared-memory extension's client functions. They live in libXext, which the program
// does not link: SDL already has it loaded, so they are looked up at run time, and a system
// without it simply presents through the X connection.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

struct TX11Shm {
  decltype(&::XShmQueryExtension) QueryExtension;
  decltype(&::XShmAttach) Attach;
  decltype(&::XShmDetach) Detach;
  decltype(&::XShmPutImage) PutImage;

  // The functions, or null when libXext cannot be loaded.
  static const TX11Shm* Get();
};
