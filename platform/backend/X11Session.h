#pragma once
// What the SDL backend needs from the X11 connection beyond presenting: ending the program when
// the display goes away, and living on when a request names a window that is already gone.
#include <functional>

struct _XDisplay;

// From now on a lost connection to any X display (the server ended or closed the connection)
// runs the hook set by SetX11LostDisplayHook, if any, and ends the process at once, without
// running destructors: everything that would tidy up talks to the display that is gone. An error
// about a window or drawable that no longer exists is ignored; other errors are handled as before.
void InstallX11LostDisplayHandler();

// The last thing the program does before ending on a lost display; it must not use X.
void SetX11LostDisplayHook(std::function<void()> hook);
