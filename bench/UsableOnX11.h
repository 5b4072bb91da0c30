#pragma once
// The program itself started on a virtual X screen of its own, timed from the moment it is started
// until a click in its drawing area leaves a mark: the pointer sits over a white part of the
// drawing area near its top-left corner and clicks every few milliseconds, and the screen pixel
// under it is read after each click. The splash's window and the main window are timed too.
#include <filesystem>
#include <optional>
#include <string>

struct TUsableTimes {
  double SplashShownMs = 0;  // start to the splash's window on the screen
  double MainShownMs = 0;    // start to the main window on the screen (the splash moves into it)
  double UsableMs = 0;       // start to the first click that left a mark
};

// One start of the program in folder on a new screen of width x height (Xvfb), which is ended
// with Shift+Esc once usable, so that it leaves its drawing and thumbnails as a user's run does.
// A scale other than 0 is given to the program as GDK_SCALE. Nothing when Xvfb, the XTest
// library or the program is missing, or nothing became usable.
std::optional<TUsableTimes> TimeStartToUsable(const std::string& program, const std::filesystem::path& folder,
                                              int width, int height, int scale = 0);
