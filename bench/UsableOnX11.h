#pragma once
// The program itself started on a virtual X screen of its own, timed from the moment it is started
// until a click in its drawing area leaves a mark: the pointer sits over a white part of the
// drawing area near its top-left corner and clicks every few milliseconds, and the screen pixel
// under it is read after each click. The splash's window and the main window are timed too.
#include <filesystem>
#include <optional>
#include <string>

struct TUsableTimes {
  double SplashShownMs = 0;  // start to a splash-sized window on the screen (none: it shows inside)
  double MainShownMs = 0;    // start to the full-screen window on the screen
  double UsableMs = 0;       // start to the first click that left a mark
  double PeakMemoryMiB = 0;  // the program's largest resident size, read once usable
};

// Where the program shows its window: straight on the X screen, or as a native Wayland client of
// sway, which runs on the X screen as its output (as the end-to-end tests run it).
enum class TDesktop { X11, Sway };

// One start of the program in folder on a new screen of width x height (Xvfb), which is ended
// with Shift+Esc once usable, so that it leaves its drawing and thumbnails as a user's run does.
// A scale other than 0 is given to the program as GDK_SCALE. Nothing when Xvfb, the XTest
// library, the program or (for sway) sway is missing, or nothing became usable.
std::optional<TUsableTimes> TimeStartToUsable(const std::string& program, const std::filesystem::path& folder,
                                              int width, int height, int scale = 0, TDesktop desktop = TDesktop::X11);
