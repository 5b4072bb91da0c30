#pragma once
// What the program asks of an X11 window manager for its full-screen window, in the desktop
// conventions' terms. The full-screen state is written on the window before it is first mapped,
// so that a manager places it full-screen from its first frame (and one that starts after the
// program still finds it), and is asked for again once the window is mapped, as managers that
// read only requests expect. The window takes input (the input hint), says when the user last
// acted (the user time, which focus-stealing prevention compares) and asks to be the active
// window. None of this waits for a window manager's answer: without one nothing answers.
#include <X11/Xlib.h>

#include <string_view>

// Before window is first mapped: the full-screen state added to its state list, the input hint
// set, and userTime as the time of the user's last action.
void PrepareX11FullScreen(Display* display, Window window, Time userTime);

// Once window is mapped under a running window manager: the full-screen state asked for.
void RequestX11FullScreen(Display* display, Window window);

// Asks the window manager to make window the active one, as the application itself (the
// request a program makes for its own window) at time when.
void RequestX11Activation(Display* display, Window window, Time when);

// Whether the window manager names window as the active one.
bool X11WindowActive(Display* display, Window window);

// The server's time now, learnt from the notice of a change of an empty property of window,
// which must report property changes to this connection; CurrentTime when it does not.
Time X11ServerTime(Display* display, Window window);

// The time a desktop launcher put in DESKTOP_STARTUP_ID ("..._TIME<number>"): when the user
// asked for the program. 0 when it holds none.
Time StartupIdTime(std::string_view startupId);
