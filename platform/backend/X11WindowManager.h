#pragma once
// Whether a window manager runs on the X display: one that follows the desktop conventions names
// its check window on the root window, and that window names itself.

// On the display named by DISPLAY; false when there is no such display.
bool X11WindowManagerRunning();
