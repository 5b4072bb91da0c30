#pragma once
// The program's windows, made in the order the program makes them: its one full-screen window,
// shown at once in a plain colour, and the splash inside it, painted at once while the rest loads;
// then the main window and the chooser, created but not yet shown, the chooser given the main
// window as the builder of its pages. Showing the main window (it takes the full-screen window
// over; its show handler builds the chooser's first pages and arms the splash timer) is left to
// the caller: the message loop does it in the program.
void CreateProgramWindows();
