#include "platform/backend/WaylandReader.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>

TWaylandReader::TWaylandReader(wl_display* display) : FDisplay(display), FQueue(wl_display_create_queue(display)) {
  if (!FQueue || pipe2(FStop, O_CLOEXEC) != 0) return;
  FThread = std::thread([this] { Run(); });
}

TWaylandReader::~TWaylandReader() {
  if (FThread.joinable()) {
    const char stop = 1;
    while (write(FStop[1], &stop, 1) < 0 && errno == EINTR) {
    }
    FThread.join();
  }
  for (int fd : FStop)
    if (fd >= 0) close(fd);
  if (FQueue) wl_event_queue_destroy(FQueue);
}

// Waits for the socket to have data and reads it. Preparing the read on a queue nobody fills
// always succeeds; a read waits, inside the library, for any other thread prepared to read, and
// those threads wake on the same data, so neither holds the other up.
void TWaylandReader::Run() {
  for (;;) {
    if (wl_display_prepare_read_queue(FDisplay, FQueue) != 0) return;
    pollfd fds[2] = {{wl_display_get_fd(FDisplay), POLLIN, 0}, {FStop[0], POLLIN, 0}};
    const int ready = poll(fds, 2, -1);
    if (ready < 0 && errno == EINTR) {
      wl_display_cancel_read(FDisplay);
      continue;
    }
    if (ready < 0 || fds[1].revents != 0) {
      wl_display_cancel_read(FDisplay);
      return;
    }
    // A broken connection sets the display's error, which the user-interface thread acts on.
    if (wl_display_read_events(FDisplay) < 0) return;
  }
}
