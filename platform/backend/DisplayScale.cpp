#include "platform/backend/DisplayScale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

int TDisplayScale::ToLogical(int physical) const {
  int q = physical / Factor;
  return (physical % Factor != 0 && physical < 0) ? q - 1 : q;
}

TRect TDisplayScale::ToLogical(const TRect& physical) const {
  TPoint at = ToLogical(physical.TopLeft());
  return Bounds(at.X, at.Y, physical.Width() / Factor, physical.Height() / Factor);
}

TRect TDisplayScale::ToPhysical(const TRect& logical) const {
  return {logical.Left * Factor, logical.Top * Factor, logical.Right * Factor, logical.Bottom * Factor};
}

TPoint TDisplayScale::CentreOf(TPoint logical) const {
  return {logical.X * Factor + Factor / 2, logical.Y * Factor + Factor / 2};
}

namespace {

// The largest factor leaving a logical screen of at least width x height, at least 1.
int LargestLeaving(const TScaleSources& s, int width, int height) {
  return std::max(1, std::min(s.ScreenWidth / width, s.ScreenHeight / height));
}

// A whole number from 1 up, written plainly ("2"); anything else is not a scale.
std::optional<int> ParseScale(const std::string& text) {
  if (text.empty() || text.size() > 3 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int value = std::atoi(text.c_str());
  return value >= 1 ? std::optional<int>(value) : std::nullopt;
}

// 96 dots per inch is one; halves round down, so 144 (one and a half) stays at 1.
std::optional<int> ScaleOfDpi(double dpi) {
  if (!std::isfinite(dpi) || dpi <= 0 || dpi > 96.0 * 64) return std::nullopt;
  return std::max(1, static_cast<int>(std::ceil(dpi / 96.0 - 0.5)));
}

}  // namespace

int ChooseDisplayScale(const TScaleSources& sources) {
  const int ceiling = LargestLeaving(sources, kSmallestScreenWidth, kSmallestScreenHeight);
  std::optional<int> asked;
  if (sources.OutputScale && *sources.OutputScale >= 1) asked = sources.OutputScale;
  if (!asked && sources.GdkScale) asked = ParseScale(*sources.GdkScale);
  if (!asked && sources.XftDpi) asked = ScaleOfDpi(*sources.XftDpi);
  if (asked) return std::min(*asked, ceiling);
  return LargestLeaving(sources, kScaledScreenWidth, kScaledScreenHeight);
}
