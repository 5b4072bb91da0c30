#pragma once
// Ending the program when its display goes away (the X server or the Wayland compositor ended,
// or closed the connection): the hook set here runs as the last thing, then the process ends at
// once, without running destructors, since everything that would tidy up talks to the display
// that is gone.
#include <functional>

// The last thing the program does before ending on a lost display; it must not use the display.
void SetLostDisplayHook(std::function<void()> hook);

// Runs the hook, if any, and ends the process. A hook that throws or fails still ends it.
[[noreturn]] void EndForLostDisplay();
