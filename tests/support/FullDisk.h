#pragma once
// A disk that is full for this process while the object lives: no file it writes may grow past
// a few kilobytes (the process's file size limit), so every write beyond fails as on a full
// disk, while files stay creatable, renamable and removable. The signal that the limit would
// otherwise raise is ignored for the time.
#include <sys/resource.h>

#include <csignal>
#include <cstddef>
#include <stdexcept>

class TFullDisk {
 public:
  explicit TFullDisk(std::size_t room = 4096) {
    if (::getrlimit(RLIMIT_FSIZE, &FOld) != 0) throw std::runtime_error("getrlimit failed");
    FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = FOld;
    full.rlim_cur = room;
    if (::setrlimit(RLIMIT_FSIZE, &full) != 0) throw std::runtime_error("setrlimit failed");
  }
  ~TFullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &FOld);
    std::signal(SIGXFSZ, FOldHandler);
  }
  TFullDisk(const TFullDisk&) = delete;
  TFullDisk& operator=(const TFullDisk&) = delete;

 private:
  rlimit FOld{};
  void (*FOldHandler)(int) = SIG_DFL;
};
