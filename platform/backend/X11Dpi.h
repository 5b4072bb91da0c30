#pragma once
// The desktop's font resolution: the Xft.dpi resource desktops put on the X server (96 on an
// ordinary screen, 192 on one at twice the density).
#include <optional>

// Xft.dpi of the display named by DISPLAY; empty when there is no such display or resource.
std::optional<double> X11XftDpi();
