#pragma once
// The compositor's shared-memory global (wl_shm), bound on an event queue of its own: the objects
// made from it and their events (buffer releases) stay out of SDL's queue and listeners, and the
// owner dispatches that queue when it wants its events. Gone with its owner, after the owner's
// buffers and pools.
struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_shm;

class TWaylandShmGlobal {
 public:
  explicit TWaylandShmGlobal(wl_display* display) : FDisplay(display) {}
  ~TWaylandShmGlobal();
  TWaylandShmGlobal(const TWaylandShmGlobal&) = delete;
  TWaylandShmGlobal& operator=(const TWaylandShmGlobal&) = delete;

  // Asks the compositor for the global; false when it offers none (or the connection failed).
  bool Bind();
  wl_shm* Shm() const { return FShm; }
  wl_event_queue* Queue() const { return FQueue; }

 private:
  wl_display* FDisplay;
  wl_event_queue* FQueue = nullptr;
  wl_display* FWrapper = nullptr;  // the display, its new objects' events on FQueue
  wl_registry* FRegistry = nullptr;
  wl_shm* FShm = nullptr;
};
