#pragma once
// The MIT shared-memory extension's client functions. They live in libXext, which the program
// does not link: SDL already has it loaded, so they are looked up at run time, and a system
// without it simply presents through the X connection.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>

struct TX11Shm {
  decltype(&::XShmQueryExtension) QueryExtension;
  decltype(&::XShmAttach) Attach;
  decltype(&::XShmDetach) Detach;
  decltype(&::XShmPutImage) PutImage;

  // The functions, or null when libXext cannot be loaded.
  static const TX11Shm* Get();
  // The functions when the server behind d can read this process's shared memory (it runs on
  // this machine, has the extension and keeps pixels in this machine's byte order), else null.
  static const TX11Shm* For(Display* d);

  // Makes a System V segment of bytes, maps it here read-write and has the server attach it
  // read-only; the segment is then marked for removal, so it goes once both sides let go of it.
  // False, with nothing left behind, when any step fails (a server on another machine or in
  // another IPC namespace cannot attach it).
  bool AttachNewSegment(Display* d, std::size_t bytes, XShmSegmentInfo& info) const;
  // Has the server let go of the segment (queued behind the requests that still read it; the
  // server keeps its own mapping until then) and unmaps it here.
  void FreeSegment(Display* d, XShmSegmentInfo& info) const;
};
