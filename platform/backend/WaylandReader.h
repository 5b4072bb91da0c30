#pragma once
// Reads the compositor's events as they come, on a thread of its own. A compositor sends input
// without waiting, and drops a client whose socket stays full; a burst of pointer moves while
// the user-interface thread is busy (drawing, presenting, or simply not given the processor)
// would end the program. The reader only moves the events from the socket into their queues,
// through the client library's multi-threaded read protocol: nothing is dispatched here, every
// listener still runs on the thread that dispatches its queue.
#include <thread>

struct wl_display;
struct wl_event_queue;

class TWaylandReader {
 public:
  // Starts reading display's socket; stops when the connection fails or the reader goes.
  explicit TWaylandReader(wl_display* display);
  ~TWaylandReader();
  TWaylandReader(const TWaylandReader&) = delete;
  TWaylandReader& operator=(const TWaylandReader&) = delete;

 private:
  void Run();

  wl_display* FDisplay;
  wl_event_queue* FQueue;   // the reader's own queue, always empty: reading is prepared on it
  int FStop[2] = {-1, -1};  // a pipe: a byte written ends the reading
  std::thread FThread;
};
