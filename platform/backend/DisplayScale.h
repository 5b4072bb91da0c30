#pragma once
// One whole-number factor between the program's pixels and the screen's. The program lays out,
// draws and saves in logical pixels; the backend shows each of them as a Factor x Factor block of
// physical pixels and divides pointer positions by Factor. Factor 1 changes nothing.
#include <optional>
#include <string>

#include "platform/graphics/Geometry.h"

struct TDisplayScale {
  int Factor = 1;

  // Rounds towards minus infinity, so that a captured pointer left of or above the window
  // (negative positions) stays outside it.
  int ToLogical(int physical) const;
  TPoint ToLogical(TPoint physical) const { return {ToLogical(physical.X), ToLogical(physical.Y)}; }
  // The logical pixels wholly inside a physical area: position and size each rounded down.
  TRect ToLogical(const TRect& physical) const;

  int ToPhysical(int logical) const { return logical * Factor; }
  TRect ToPhysical(const TRect& logical) const;
  // The physical pixel at the middle of a logical pixel's block: where the pointer goes so that
  // reading it back gives the same logical pixel.
  TPoint CentreOf(TPoint logical) const;
};

// What the scale is chosen from, as the desktop gives it.
struct TScaleSources {
  std::optional<std::string> GdkScale;  // the GDK_SCALE environment variable, when set
  std::optional<double> XftDpi;         // the X server's Xft.dpi resource, when set
  int ScreenWidth = 0;                  // the screen in physical pixels
  int ScreenHeight = 0;
  std::optional<int> OutputScale;  // the Wayland output's whole-number scale, on Wayland
};

// The smallest logical screen a chosen scale may leave. The size-derived scale keeps the screen
// the layout is made for; a scale the user asked for (GDK_SCALE, Xft.dpi) may go down to the
// smallest screen on which every control still fits.
inline constexpr int kScaledScreenWidth = 1024, kScaledScreenHeight = 768;
inline constexpr int kSmallestScreenWidth = 800, kSmallestScreenHeight = 600;

// On Wayland the output's scale; elsewhere GDK_SCALE when it is a whole number from 1 up; otherwise Xft.dpi / 96
// rounded to the nearest whole number (halves down); otherwise the largest factor that leaves a logical screen of at
// least kScaledScreenWidth x kScaledScreenHeight. Never less than 1, and never so large that the
// logical screen is smaller than kSmallestScreenWidth x kSmallestScreenHeight.
int ChooseDisplayScale(const TScaleSources& sources);
