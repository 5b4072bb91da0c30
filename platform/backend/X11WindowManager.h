#pragma once
// Whether a window manager runs on the X display: one that follows the desktop conventions names
// its check window on the root window, and that window names itself.

#include <X11/Xlib.h>

// On display, or without one on the display named by DISPLAY through a short connection of its
// own; false when there is no such display.
bool X11WindowManagerRunning(Display* display);
