#include "platform/backend/X11Dpi.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cstdlib>
#include <string>

namespace {

std::optional<double> DpiIn(const char* resources) {
  XrmDatabase database = XrmGetStringDatabase(resources);
  if (!database) return std::nullopt;
  std::optional<double> dpi;
  char* type = nullptr;
  XrmValue value{};
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
    const std::string text(value.addr, value.size);
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end != text.c_str()) dpi = parsed;
  }
  XrmDestroyDatabase(database);
  return dpi;
}

}  // namespace

// A short connection of its own: the scale is chosen before the first window exists. A busy
// server may refuse a connection opened right after another, so it is tried a few times.
std::optional<double> X11XftDpi() {
  XrmInitialize();
  Display* d = nullptr;
  for (int attempt = 0; attempt < 3 && !d; ++attempt) d = XOpenDisplay(nullptr);
  if (!d) return std::nullopt;
  const char* resources = XResourceManagerString(d);
  std::optional<double> dpi = resources ? DpiIn(resources) : std::nullopt;
  XCloseDisplay(d);
  return dpi;
}
