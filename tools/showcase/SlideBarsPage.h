#pragma once
// The showcase's page of slide button bars: its own window, run by "showcase --bars".

// Runs the page until its window closes; returns the exit status.
int RunSlideBarsPage();
