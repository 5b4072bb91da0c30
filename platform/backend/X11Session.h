#pragma once
// What the SDL backend needs from the X11 connection beyond presenting: ending the program when
// the display goes away.

// From now on a lost connection to any X display (the server ended or closed the connection)
// ends the program through EndForLostDisplay (LostDisplay.h).
void InstallX11LostDisplayHandler();
