#pragma once
// The showcase's page of slide menus: its own window, run by "showcase --menus".

// Runs the page until its window closes; returns the exit status.
int RunSlideMenusPage();
