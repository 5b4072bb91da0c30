#pragma once
// What the SDL backend needs from the X11 connection beyond presenting: ending the program when
// the display goes away, and living on when a request names a window that is already gone.

// From now on a lost connection to any X display (the server ended or closed the connection)
// ends the program through EndForLostDisplay (LostDisplay.h). An error about a window or
// drawable that no longer exists is ignored; other errors are handled as before.
void InstallX11LostDisplayHandler();
