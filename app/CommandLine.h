#pragma once
// What the program's command line asks for.
#include <string>
#include <vector>

struct TCommandLine {
  // The child lock: the desktop's shortcut keys held while the program is full-screen with the
  // keyboard. "--no-lock" leaves them to the desktop, for grown-ups.
  bool ChildLock = true;
  // "--quiet": parents start the program silent; then no audio device is opened at all.
  bool Quiet = false;
  // Arguments the program does not know, in their order; they change nothing.
  std::vector<std::string> Unknown;
};

TCommandLine ParseCommandLine(int argc, const char* const* argv);
